/*
 * Answers the questions that come before an action. The connection check and the loot table walk
 * answer at once, while the inventory question suspends its caller until the player has chosen.
 */
#include "game/world/interaction/InteractionChecks.h"

#include "client/IGameClient.h"
#include "domain/Blueprints.h"
#include "game/state/IAnnouncements.h"
#include "game/ui/popups/ConfirmationPopupPresenter.h"
#include "game/ui/popups/IPopupManager.h"

#include <unordered_set>

namespace tolvaris {

// Every state other than `Connected` counts as lost, so a client that is still connecting also
// gets the warning and false.
bool CheckConnection(const IGameClient& client, IAnnouncements& announcements) {
    if (client.ConnectionState() == HubConnectionState::Connected)
        return true;
    announcements.AddAnnouncement({.message = "Connection Lost!",
                                   .subMessage = "Reconnecting...",
                                   .messageType = AnnouncementMessageType::QuickWarning,
                                   .tweenType = Ease::OutCirc});
    return false;
}

Task<bool> ConfirmFullInventory(IPopupManager* popupManager) {
    const Ref<ConfirmationPopupPresenter> question = co_await popupManager->ShowConfirmationPopup(
        "Inventory Full", "You might end up losing items. Continue?", "Yes", "No");
    co_return co_await question->WaitForResult();
}

// Walks the tables with a stack instead of recursion and stops at the first entry that names an
// item.
bool HasAnyItemEntry(const GatherBlueprint& gather, const IBlueprintProvider& blueprintProvider) {
    std::vector<Id<LootTableBlueprint>> pending = gather.lootTables;
    std::unordered_set<Id<LootTableBlueprint>> visited;
    while (!pending.empty()) {
        const Id<LootTableBlueprint> table = pending.back();
        pending.pop_back();
        // Tables may refer to each other in a circle or share a table; without this check a circle
        // would never end.
        if (!visited.insert(table).second)
            continue;
        for (const auto& entry : blueprintProvider.GetLootTableEntries(table)) {
            if (entry->item != 0)
                return true;
            if (entry->lootTableReference != 0)
                pending.push_back(entry->lootTableReference);
        }
    }
    return false;
}

} // namespace tolvaris
