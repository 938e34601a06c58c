/*
 * Fills the widgets of the encounter popup and turns clicks on its buttons and mob tiles into
 * events for a listener. Initialize stores the clock and the optional despawn time, from which
 * each update then redraws the countdown. SetGroupStatus chooses which buttons are visible, while
 * PrepareFight and CancelFight change only whether the fight button can be pressed, so neither
 * undoes the other.
 */
#include "game/world/encounters/WorldObjectEnemyEncounterPopupView.h"

#include "core/Text.h"
#include "domain/Blueprints.h"
#include "domain/stats/IStatsCalculator.h"
#include "domain/stats/MobStatsCalculator.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "game/art/lookups/ColorLookup.h"
#include "game/art/objects/IWorldObjectViewManager.h"
#include "game/state/time/IServerTime.h"
#include "game/ui/bars/HealthbarView.h"
#include "game/ui/bars/MobView.h"
#include "game/world/encounters/GroupFightView.h"

#include <fmt/format.h>

namespace tolvaris {
namespace {

using View = WorldObjectEnemyEncounterPopupView;

/// The countdown appears only below this many seconds.
constexpr std::int64_t countdownStart = 600;

} // namespace

View::WorldObjectEnemyEncounterPopupView() = default;
View::~WorldObjectEnemyEncounterPopupView() = default;

void View::OnLoaded() {
    subscriptions += readyButton->clicked.ForwardTo(joinGroupClicked);
    subscriptions += leaveButton->clicked.ForwardTo(leaveGroupClicked);
    subscriptions += fightButton->clicked.ForwardTo(fightClicked);
    subscriptions += closeButton->clicked.ForwardTo(closeClicked);
    // The tile is asked for its blueprint at the click, not at the subscription, so tiles may be
    // filled afterwards.
    for (const Ref<MobView>& mobView : mobViews)
        subscriptions +=
            mobView->clicked.Subscribe([this](MobView* tile) { mobClicked.Raise(tile->GetMobBlueprint()); });
}

void View::Initialize(const std::string& title, int energyCost, int level, const BlueprintList<MobBlueprint>& mobs,
                      int heroLevel, const IWorldObjectViewManager& worldObjectViewManager,
                      const IBlueprintProvider& blueprintProvider, const IStatsCalculator& statsCalculator,
                      const IServerTime& time, std::optional<DateTime> despawn) {
    serverTime = &time;
    despawnTime = despawn;
    // Needs both fields above. Its result is dropped, so a spawn that is already gone is reported
    // by the first update instead.
    UpdateTimeLeft();
    timeLeftLabel->SetActive(despawnTime.has_value());

    const MobStatsCalculator mobStats(blueprintProvider);
    double power = 0;
    for (const BlueprintPtr<MobBlueprint>& mob : mobs)
        power += statsCalculator.GetDisplayUnitStrength(mobStats.GetMobStats(*mob, level), level);

    titleLabel->SetPlainText(title);
    for (const Ref<Label>& label : energyCostLabels)
        label->SetText(std::to_string(energyCost));
    tempPower->SetText(FormatFixed(power, 0) + " Power");
    tempIcon->SetSprite(mobs.empty() ? Sprite() : worldObjectViewManager.GetIcon(mobs.front()->view));
    typeLabel->SetText("Boss Enemy");
    levelLabel->SetText(fmt::format("Level {}", level));
    countLabel->SetText(fmt::format("{} {}", mobs.size(), mobs.size() > 1 ? "Enemies" : "Enemy"));

    const Color levelColor = colorLookup->GetColorByLevelDifference(heroLevel, level);
    // With four tiles and two mobs, the first two are filled and the others hidden. Mobs beyond
    // the last tile get none, though the power and the count above include them.
    for (std::size_t i = 0; i < mobViews.size(); ++i) {
        if (i < mobs.size())
            mobViews[i]->Initialize(mobs[i], level, levelColor, worldObjectViewManager);
        mobViews[i]->SetActive(i < mobs.size());
    }
}

// Only a frame raises `expired`: during Initialize nobody listens yet.
void View::OnUpdate() {
    // Testing the flag first also stops the countdown, so the label keeps its last text once the
    // event has been raised.
    if (!hasExpired && UpdateTimeLeft()) {
        hasExpired = true;
        expired.Raise();
    }
}

// Returns whether the despawn time has passed. Without such a time it returns before it touches
// the clock.
bool View::UpdateTimeLeft() {
    if (!despawnTime)
        return false;
    const double secondsLeft = (*despawnTime - serverTime->UtcNow()).TotalSeconds();
    if (secondsLeft < 0) {
        timeLeftLabel->SetText("Gone!");
        return true;
    }
    // The cast drops the fraction: 599.9 seconds show as 09:59 and 75.8 as 01:15, while 600 still
    // leaves the label blank. The last fraction of a second reads 00:00 and does not yet count as
    // expired.
    const auto seconds = static_cast<std::int64_t>(secondsLeft);
    timeLeftLabel->SetText(seconds < countdownStart ? fmt::format("{:02}:{:02}", seconds / 60, seconds % 60) : "");
    return false;
}

void View::PrepareFight() {
    fightButton->SetInteractable(false);
}

void View::CancelFight() {
    fightButton->SetInteractable(true);
}

// NotJoined offers only the ready button, Joined offers leaving and fighting, and NoGroup keeps
// the fight button alone and hides the slots.
void View::SetGroupStatus(GroupFightStatus status) {
    groupFightView->SetActive(status != GroupFightStatus::NoGroup);
    readyButton->SetActive(status == GroupFightStatus::NotJoined);
    leaveButton->SetActive(status == GroupFightStatus::Joined);
    fightButton->SetActive(status != GroupFightStatus::NotJoined);
}

IHealthBarView& View::GetHealthBarView() const {
    return *healthBarView;
}

IGroupFightView& View::GetGroupFightView() const {
    return *groupFightView;
}

} // namespace tolvaris
