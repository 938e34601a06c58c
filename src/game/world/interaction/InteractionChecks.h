#pragma once

#include "core/Task.h"
#include "game/state/Forward.h"

// What is asked before a fight, a gathering or Quick Idle begins.

namespace tolvaris {

class IPopupManager;

/// Whether the server can be reached. If not, the player is told so.
bool CheckConnection(const IGameClient& client, IAnnouncements& announcements);

/// Asks whether to go on although loot may not fit into the inventory.
Task<bool> ConfirmFullInventory(IPopupManager* popupManager);

/// Whether a gathering can yield equipment, also through tables that its own refer to.
bool HasAnyItemEntry(const GatherBlueprint& gather, const IBlueprintProvider& blueprintProvider);

} // namespace tolvaris
