/*
 * Builds the rows of a leaderboard and keeps them in step with the list's entries. SetEntries
 * replaces the old rows, has each new one fill itself from its entry, and passes its clicks on
 * through the list's own events. A row shows placement and score at once, while name and class
 * come through a profile subscription. The local hero's row is remembered until a late update in
 * which the list is active, and scrolled to then.
 */
#include "game/hub/leaderboards/LeaderboardListView.h"

#include "domain/Blueprints.h"
#include "domain/player/Progression.h"
#include "domain/provider/BlueprintProvider.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "engine/ui/ScrollView.h"
#include "game/state/ClientState.h"
#include "game/state/social/IHeroPublicProfileProvider.h"

namespace tolvaris {
namespace {

// From this level on GetScoreText leaves out the percentage and does not look up a progression.
constexpr int firstLevelWithoutProgress = 20;

} // namespace

std::string LeaderboardItem::GetScoreText(const LeaderboardEntry& entry, const LeaderboardBlueprint& leaderboard,
                                          const IBlueprintProvider& blueprintProvider) {
    if (leaderboard.id != LeaderboardBlueprint::HeroLevel)
        return std::to_string(entry.value);
    // On the hero level board one number holds both the level and the progress within it, and
    // Progression takes the two apart.
    const int level = Progression::LevelFromLeaderboardValue(entry.value);
    if (level >= firstLevelWithoutProgress)
        return fmt::format("Level {}", level);
    const int needed = blueprintProvider.GetProgression(ProgressionType::Hero, level)->amountNeeded;
    // Integer division rounds down: 50 of 120 needed gives 41%. A level that needs nothing shows
    // 0% and avoids a division by zero.
    const int percent = needed == 0 ? 0 : Progression::ValueFromLeaderboardValue(entry.value) * 100 / needed;
    return fmt::format("Level {} <size=80%><color=#ccc>{}%</color></size>", level, percent);
}

void LeaderboardItem::OnLoaded() {
    // The handlers read the entry when the click comes, so they can be attached before Initialize
    // has filled it.
    subscriptions += button->clicked.Subscribe([this] { clicked.Raise(entry); });
    subscriptions += team1Button->clicked.Subscribe([this] { teamClicked.Raise(entry, CombatTeam::TeamOne); });
    subscriptions += team2Button->clicked.Subscribe([this] { teamClicked.Raise(entry, CombatTeam::TeamTwo); });
}

// Meant for one call per row: it adds a profile subscription and colours the local hero's board
// without a way back.
void LeaderboardItem::Initialize(const LeaderboardEntry& shown, const LeaderboardBlueprint& leaderboard,
                                 const ClientState& clientState) {
    entry = shown;
    // Placements count from 1, the icons from 0. With three icons, place 2 takes icon 1 and no
    // text, while place 4 hides the icon and reads "4.".
    const bool hasIcon = entry.placement >= 1 && entry.placement <= std::ssize(placementIcons);
    placementIcon->SetActive(hasIcon);
    if (hasIcon)
        placementIcon->SetSprite(At(placementIcons, entry.placement - 1));
    placementText->SetText(hasIcon ? "" : fmt::format("{}.", entry.placement));

    scoreLabel->SetText(GetScoreText(entry, leaderboard, *clientState.blueprintProvider));
    objectiveIcon->SetSprite(At(categoryIcons, leaderboard.id == LeaderboardBlueprint::HeroLevel ? 0 : 1));
    if (entry.sourceId == clientState.CurrentHeroId())
        board->SetColor(localHeroBoardColor);
    subscriptions +=
        clientState.heroPublicProfileProvider->Get(entry.sourceId).Subscribe(this, &LeaderboardItem::ShowProfile);
}

void LeaderboardItem::ShowProfile(const HeroPublicProfile& profile) {
    nameLabel->SetPlainText(profile.name);
    // One icon a class, in the order of the classes.
    const auto index = static_cast<std::size_t>(profile.heroClass);
    // A class without an icon hides the image. A negative value would turn into a huge index in
    // the unsigned cast, so one comparison covers both ends.
    classIcon->SetActive(index < classIcons.size());
    if (index < classIcons.size())
        classIcon->SetSprite(classIcons[index]);
}

void LeaderboardItem::EnableTeamButtons() {
    teamRoot->SetActive(true);
    scoreLabel->SetActive(false);
    objectiveIcon->SetActive(false);
}

void LeaderboardListView::SetEntries(const std::vector<LeaderboardEntry>& entries,
                                     const LeaderboardBlueprint& leaderboard, const ClientState& clientState) {
    ClearEntries();
    for (const LeaderboardEntry& entry : entries) {
        LeaderboardItem& item = *items.emplace_back(Instantiate(itemPrefab, &Object()));
        item.Initialize(entry, leaderboard, clientState);
        // If several entries belonged to the hero, the last would be the one scrolled to.
        if (entry.sourceId == clientState.CurrentHeroId())
            ownRow = items.back();
        itemSubscriptions += item.clicked.ForwardTo(entryClicked);
        itemSubscriptions += item.teamClicked.ForwardTo(teamClicked);
        if (enableTeamButtons)
            item.EnableTeamButtons();
    }
}

// While the list is inactive the row stays remembered, so the scroll waits until the list is seen.
void LeaderboardListView::OnLateUpdate() {
    if (!ownRow || !Object().IsActiveInHierarchy())
        return;
    // Shown whole, clear of the fade at the list's ends, where it would otherwise be the row cut at the bottom.
    if (ScrollView* const list = GetComponent<ScrollView>(); list && !ownRow->IsDestroyed()) {
        // New rows have no final positions until the layout has run, and the scroll depends on
        // them.
        RectOf(Object()).UpdateLayout();
        list->ScrollIntoView(RectOf(ownRow->Object()));
    }
    // Cleared even when there is no scroll view, so this is tried once for each filling of the
    // list.
    ownRow = nullptr;
}

void LeaderboardListView::ClearEntries() {
    ownRow = nullptr;
    itemSubscriptions.Clear();
    // The exchange empties the member first, so the loop walks a vector of its own while the rows
    // are destroyed.
    for (const Ref<LeaderboardItem>& item : std::exchange(items, {}))
        item->Object().Destroy();
}

} // namespace tolvaris
