#pragma once

#include "combat/CombatUnitConfig.h"
#include "domain/player/PlayerRecords.h"
#include "engine/scene/Component.h"
#include "engine/ui/Image.h"
#include "game/state/Forward.h"

namespace tolvaris {

class Button;
class Label;

/// One hero's row. Its template is "hub/LeaderboardItem".
class LeaderboardItem final : public Component {
public:
    Event<LeaderboardEntry> clicked;
    Event<LeaderboardEntry, CombatTeam> teamClicked;

    /// Rich text.
    static std::string GetScoreText(const LeaderboardEntry& entry, const LeaderboardBlueprint& leaderboard,
                                    const IBlueprintProvider& blueprintProvider);

    void Initialize(const LeaderboardEntry& shown, const LeaderboardBlueprint& leaderboard,
                    const ClientState& clientState);
    /// The two buttons take the score's place.
    void EnableTeamButtons();

private:
    void OnLoaded() override;
    void ShowProfile(const HeroPublicProfile& profile);

    Ref<Image> placementIcon, objectiveIcon, classIcon, board;
    Ref<Label> placementText, nameLabel, scoreLabel;
    Ref<Button> button, team1Button, team2Button;
    Ref<SceneObject> teamRoot;
    /// From the first place on.
    std::vector<Sprite> placementIcons;
    /// The hero level's, then that of every other board.
    std::vector<Sprite> categoryIcons;
    /// By class: a warrior's, a mage's, a hunter's.
    std::vector<Sprite> classIcons;
    Color localHeroBoardColor;
    SCENE_MEMBERS(LeaderboardItem, Component, placementIcon, objectiveIcon, classIcon, board, placementText, nameLabel,
                  scoreLabel, button, team1Button, team2Button, teamRoot, placementIcons, categoryIcons, classIcons,
                  localHeroBoardColor)

    LeaderboardEntry entry;
};

/// The rows of a board, as the children of its object. In a list that scrolls, the player's own row is brought into
/// sight whole once the rows have been laid out.
class LeaderboardListView final : public Component {
public:
    Event<LeaderboardEntry> entryClicked;
    Event<LeaderboardEntry, CombatTeam> teamClicked;

    void SetEntries(const std::vector<LeaderboardEntry>& entries, const LeaderboardBlueprint& leaderboard,
                    const ClientState& clientState);
    void ClearEntries();
    /// For the rows that are made from now on.
    void EnableTeamButtons() { enableTeamButtons = true; }

private:
    void OnLateUpdate() override;

    Template<LeaderboardItem> itemPrefab;
    SCENE_MEMBERS(LeaderboardListView, Component, itemPrefab)

    std::vector<Ref<LeaderboardItem>> items;
    Subscriptions itemSubscriptions;
    bool enableTeamButtons = false;
    /// The player's own row, until it has been scrolled to.
    Ref<LeaderboardItem> ownRow;
};

} // namespace tolvaris
