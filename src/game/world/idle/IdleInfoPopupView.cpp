/*
 * Fills the idle popup with the configured times and gem price, the mobs of the area's idle
 * encounters, and a countdown for the free claim. Initialize has to run before SetArea, which
 * reads the pointers it stores. SetFreeCooldown sets the moment against which OnUpdate keeps the
 * free button and its label current. Clicks are only forwarded to the interface's events; what
 * they do is up to the subscribers.
 */
#include "game/world/idle/IdleInfoPopupView.h"

#include "core/Waits.h"
#include "domain/Blueprints.h"
#include "domain/provider/BlueprintProvider.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "game/art/objects/IWorldObjectViewManager.h"
#include "game/state/ClientState.h"
#include "game/state/hero/WalletState.h"
#include "game/state/time/IServerTime.h"
#include "game/world/idle/IdleRows.h"

namespace tolvaris {
namespace {

// One entry of the mob list, marked by whether the hero's level reaches that of an instance the
// mob leads.
struct IdleMob {
    Id<MobBlueprint> id;
    bool available = false;
};

/// The leading mob of each of the area's idle encounters, once: first those that the hero may fight somewhere in it.
std::vector<IdleMob> FindIdleMobs(const IBlueprintProvider& blueprints, Id<AreaBlueprint> areaId, int heroLevel) {
    const auto instances = blueprints.GetWorldObjectsInArea(areaId);
    std::vector<IdleMob> mobs;
    // Two passes put the available mobs first. If a mob leads encounters of level 5 and level 20,
    // a hero of level 10 gets it as available in the first pass, and the second finds it already
    // listed and does not add it as locked.
    for (const bool available : {true, false}) {
        for (const auto& instance : instances) {
            const auto kind = blueprints.Get(instance->blueprintId);
            if (kind->contentType != WorldObjectContentType::EnemyEncounter ||
                (heroLevel >= instance->level) != available)
                continue;
            const auto encounter = blueprints.Get<EnemyEncounterBlueprint>(kind->contentBlueprintId);
            // An encounter without mobs is passed over, since front() below needs an element.
            if (!encounter->idleCombat || encounter->mobs.empty())
                continue;
            if (std::ranges::find(mobs, encounter->mobs.front(), &IdleMob::id) == mobs.end())
                mobs.push_back({encounter->mobs.front(), available});
        }
    }
    return mobs;
}

std::string FormatCooldown(TimeSpan left) {
    // Taken from the whole span, so 26 hours read 26 and do not roll over into days. An hour, two
    // minutes and three seconds read 1:02:03; without the hour, 02:03.
    const std::int64_t hours = left.ticks / TimeSpan::ticksPerHour;
    return hours > 0 ? fmt::format("Free in {}:{:02}:{:02}", hours, left.Minutes(), left.Seconds())
                     : fmt::format("Free in {:02}:{:02}", left.Minutes(), left.Seconds());
}

} // namespace

void IdleInfoPopupView::OnLoaded() {
    subscriptions += quickHardCurrencyButton->clicked.ForwardTo(quickHardCurrencyClicked);
    subscriptions += quickFreeButton->clicked.ForwardTo(quickFreeClicked);
    subscriptions += closeButton->clicked.ForwardTo(closeClicked);
}

void IdleInfoPopupView::Initialize(const ClientState& state, const IServerTime& clock,
                                   const IWorldObjectViewManager& views) {
    clientState = &state;
    serverTime = &clock;
    worldObjectViewManager = &views;

    const auto setting = [&](std::string_view key, int fallback) {
        return state.blueprintProvider->GetConfig(key)->GetValue(0, fallback);
    };
    // The setting is in seconds: 300 reads 5m, and a remainder below a minute is dropped.
    timePerFightLabel->SetText(fmt::format("Fight Interval: {}m", setting("idle.time_per_fight", 300) / 60));
    idleTimeLabel->SetText(fmt::format("{}h Quick Farm", setting(ConfigBlueprint::Idle_QuickHoursPerFree, 2)));
    quickFreeButtonLabel->SetText("Free");
    quickHardCurrencyButtonLabel->SetText("Go!");

    const int cost = setting(ConfigBlueprint::Idle_QuickHcCost, 15);
    // An equal amount is enough: 15 gems pay a cost of 15.
    const bool isAffordable = state.walletState->GetCurrentAmount(CurrencyBlueprint::Gems) >= cost;
    quickHardCurrencyButton->SetInteractable(isAffordable);
    quickHardCurrencyCostLabel->SetText(std::to_string(cost));
    quickHardCurrencyCostLabel->SetColor(isAffordable ? Color::White() : Color{1, 0, 0, 1});
}

void IdleInfoPopupView::SetArea(const AreaBlueprint* area) {
    areaNameLabel->SetPlainText("Location: " + (area ? area->name : ""));

    const IBlueprintProvider& blueprints = *clientState->blueprintProvider;
    const auto mobs = area ? FindIdleMobs(blueprints, area->id, clientState->HeroLevel()) : std::vector<IdleMob>();
    noMobsNote->SetActive(mobs.empty());
    // Goes over the rows, not the mobs. With four rows, two mobs leave the last two rows hidden,
    // while six mobs lose the last two entries; as available mobs come first, locked ones drop out
    // before them.
    for (std::size_t i = 0; i < idleMobViews.size(); ++i) {
        idleMobViews[i]->SetActive(i < mobs.size());
        if (i < mobs.size()) {
            const auto mob = blueprints.Get(mobs[i].id);
            idleMobViews[i]->InitializeAsInfo(*mob, mobs[i].available, worldObjectViewManager->GetIcon(mob->view));
        }
    }
}

void IdleInfoPopupView::SetFreeCooldown(DateTime timestamp) {
    freeTimestamp = timestamp;
    // Brings the button and the label in line at once, without waiting for the next update.
    OnUpdate();
}

void IdleInfoPopupView::OnUpdate() {
    // Until Initialize has supplied the server's clock, the local one stands in.
    const TimeSpan left = freeTimestamp - (serverTime ? serverTime->UtcNow() : UtcNow());
    const bool isFree = left.ticks <= 0;
    quickFreeButton->SetInteractable(isFree);
    quickFreeCooldownLabel->SetText(isFree ? "" : FormatCooldown(left));
}

} // namespace tolvaris
