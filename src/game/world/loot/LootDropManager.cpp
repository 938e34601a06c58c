/*
 * Queues rewards and turns them into pickups one entry at a time, with a toast for each entry when
 * its first pickup reaches the hero. The three Add methods choose a template and a count and pass
 * through Enqueue, which fixes the positions; OnUpdate then counts down the timer and hands the
 * front entry to ReleaseEntry. Nothing is released without a target, during a pause or behind the
 * loading screen, but entries can still be queued meanwhile.
 */
#include "game/world/loot/LootDropManager.h"

#include "core/Arithmetic.h"
#include "core/Random.h"
#include "core/Waits.h"
#include "domain/blueprints/EconomyBlueprints.h"
#include "domain/items/EvaluatedItem.h"
#include "game/items/loot/LootListView.h"
#include "game/ui/loading/LoadingScreenPresenter.h"
#include "game/world/loot/LootDrop.h"

namespace tolvaris {

void LootDropManager::AddCurrencyToQueue(const CurrencyReward& item, std::optional<Vec3> sourceWorldPosition) {
    const Id<CurrencyBlueprint> currency = item.currencyType;
    const Rarity look = currency == CurrencyBlueprint::Energy ? Rarity::Legendary : Rarity::Epic;
    // Gems get a pickup per unit up to the limit, while gold and energy get a single one for the
    // whole amount.
    Enqueue({.reward = item,
             .pickup = currency == CurrencyBlueprint::Gold ? goldLootTemplate : TemplateOf(look),
             .count = item.amount,
             .isCountable = currency == CurrencyBlueprint::Gems},
            sourceWorldPosition);
}

float LootDropManager::AddItemToQueue(EvaluatedItemPtr item, std::optional<Vec3> source, bool wasted) {
    Enqueue({.reward = item,
             .pickup = TemplateOf(item->item->rarity),
             .count = SaturateCast<int>(item->item->count),
             .isCountable = true,
             .wasted = wasted},
            source);
    // An estimate of the seconds until this item arrives, counting the entries ahead of it and
    // itself. Third in the queue at 0.2 per drop, it waits 0.6 plus one flight. Pauses and loading
    // screens are not included.
    return delayPerDrop * static_cast<float>(queue.size()) + ItemDuration();
}

void LootDropManager::AddProgressionToQueue(const ProgressionReward& item, std::optional<Vec3> sourceWorldPosition) {
    Enqueue({.reward = item, .pickup = xpLootTemplate, .count = item.amount}, sourceWorldPosition);
}

// A rarity outside the range gets the template of the nearest end; the subtraction makes Trash
// index 0.
const Template<LootDrop>& LootDropManager::TemplateOf(Rarity rarity) const {
    return At(itemLootTemplates, static_cast<int>(std::clamp(rarity, Rarity::Trash, Rarity::Legendary)) - 1);
}

// Measured once and kept, with the Trash template speaking for every rarity. The sample is
// destroyed without Initialize, so it never starts a flight.
float LootDropManager::ItemDuration() {
    if (!itemDuration) {
        // A template tells its settings only through an instance.
        const Ref<LootDrop> sample = Instantiate(TemplateOf(Rarity::Trash), &Object());
        itemDuration = sample->TotalDuration();
        sample->Object().Destroy();
    }
    return *itemDuration;
}

void LootDropManager::Enqueue(Entry entry, std::optional<Vec3> source) {
    entry.spawnPosition = source.value_or(questLootSource->Position());
    // Without a source, the pickup lands around where the target stands at the time of queueing,
    // or at its start if there is no target yet.
    entry.landPosition = source.value_or(target ? target->Position() : entry.spawnPosition);
    queue.push_back(std::move(entry));
}

void LootDropManager::OnUpdate() {
    if (pauses > 0 || !target || (loadingScreen && loadingScreen->IsShowing())) {
        // Set again on every blocked frame, so the full delay runs after the block ends and the
        // player sees the first pickup.
        timer = extraLoadingScreenDelay;
        return;
    }
    if (queue.empty())
        return;
    timer -= DeltaTime();
    if (timer >= 0)
        return;

    timer = delayPerDrop;
    const Entry entry = std::move(queue.front());
    queue.pop_front();
    // Raised together with the pop, which keeps released plus queue size unchanged: 3 released and
    // 2 queued make 5, as do 4 and 1. Numbers handed out earlier thus stay valid.
    ++released;
    ReleaseEntry(entry);
}

void LootDropManager::ReleaseEntry(const Entry& entry) {
    const auto spawn = [&](float extraDuration) {
        const Ref<LootDrop> drop = Instantiate(entry.pickup, &Object());
        drop->Initialize({entry.spawnPosition, entry.landPosition, target, entry.wasted, extraDuration});
        return drop;
    };

    // The first pickup gets no extra time, so its TotalDuration is right for the toast. A stack of
    // 40 makes 25 pickups, and a count of 0 still makes one.
    const Ref<LootDrop> first = spawn(0);
    const int copies = entry.isCountable ? std::min(entry.count, maxCopies) : 1;
    for (int i = 1; i < copies; ++i)
        spawn(Random::Range(0.15f, 0.25f));
    if (lootListView && !entry.wasted)
        Ignore(ShowToast(entry, first->TotalDuration()));
}

void LootDropManager::AddPickupsOnScreen(const Camera& camera, std::vector<Rect>& taken) const {
    for (const Ref<SceneObject>& child : Object().Children())
        if (const LootDrop* const drop = child->GetComponent<LootDrop>(); drop && child->IsActiveInHierarchy())
            if (const std::optional<Rect> drawn = drop->ScreenRect(camera))
                taken.push_back(*drawn);
}

// The entry is taken by value because the coroutine outlives the local one in OnUpdate.
Task<> LootDropManager::ShowToast(Entry entry, float delay) {
    co_await Delay(delay);
    if (const auto* item = std::get_if<EvaluatedItemPtr>(&entry.reward)) {
        lootListView->SpawnItem(**item, entry.count);
    } else if (const auto* currency = std::get_if<CurrencyReward>(&entry.reward)) {
        const Id<CurrencyBlueprint> id = currency->currencyType;
        lootListView->SpawnCurrency(id == CurrencyBlueprint::Gold   ? "gold"
                                    : id == CurrencyBlueprint::Gems ? "gems"
                                                                    : "energy",
                                    entry.count);
    } else {
        lootListView->SpawnXP(entry.count);
    }
}

} // namespace tolvaris
