#include "domain/Blueprints.h"
#include "domain/provider/BlueprintProvider.h"
#include "engine/render/LineRenderer.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Button.h"
#include "game/quests/popups/QuestInfoPopupPresenter.h"
#include "game/state/quests/IQuestManager.h"
#include "game/ui/popups/IPopupManager.h"
#include "tests/journeys/Journey.h"

namespace tolvaris {
namespace {

using testing::HasSubstr;
using testing::Not;

constexpr Id<QuestBlueprint> welcome{23}, slimes{25}, jelly{138}, salve{40}, glitters{41};
constexpr Id<WorldObjectInstanceBlueprint> elder{101}, wren{102};

void CreateHeroWhoBeatTheSlimes(Journey& journey) {
    journey.CreateReturningHero();
    journey.controls.CompleteQuest(journey.heroId, welcome);
    journey.controls.CompleteQuest(journey.heroId, slimes);
}

} // namespace

TEST_F(Journey, QuestPopupActsOnce) {
    CreateHeroWhoBeatTheSlimes(*this);
    controls.StartQuest(heroId, jelly);
    controls.FinishObjectives(heroId, jelly);
    EnterWorld();
    const auto open = [this](Id<QuestBlueprint> quest, Id<WorldObjectInstanceBlueprint> source) {
        const auto shown = Popups().ShowQuestInfoPopup(quest, source);
        Await("the popup", [&] { return shown.IsCompleted(); });
        return shown.Result()->WaitUntilClosed();
    };

    auto closed = open(salve, wren);
    Shot("quest-offer");
    const Ref<Button> accept = &WaitFor("QuestInfo/Accept").RequireComponent<Button>();
    accept->Click();
    accept->Click();
    EXPECT_EQ(closed.Result(), QuestPopupCloseAction::Accepted);
    Wait(1);
    EXPECT_EQ(faults.Count("Quest_AcceptQuest"), 1);
    EXPECT_TRUE(State().questManager->FindActiveQuest(salve));
    Shot("quest-bar");

    closed = open(jelly, elder);
    Ignore(Popups().Clear());
    Wait(1);
    EXPECT_EQ(closed.Result(), QuestPopupCloseAction::None);

    // Whoever waits hears of a claim only when the next quest is there, and hears of it although the popup has gone.
    closed = open(jelly, elder);
    Tap("QuestInfo/Claim");
    WaitUntilGone("QuestInfo");
    EXPECT_FALSE(closed.IsCompleted());
    Await("the claim", [&] { return closed.IsCompleted(); });
    EXPECT_EQ(closed.Result(), QuestPopupCloseAction::Claimed);
    EXPECT_TRUE(State().questManager->FindActiveQuest(24));
}

TEST_F(Journey, QuestBarFilterAndLog) {
    CreateHeroWhoBeatTheSlimes(*this);
    for (const auto quest : {jelly, salve, glitters})
        controls.StartQuest(heroId, quest);
    controls.Place(heroId, 19, {0, 0, -19});
    EnterWorld();

    EXPECT_EQ(TextOf("QuestToggle"), "All: 2/2");
    EXPECT_FALSE(Visible("QuestEntry/Locate"));
    Tap("QuestToggle");
    EXPECT_EQ(TextOf("QuestToggle"), "Area: 1/2");
    EXPECT_TRUE(Sees("All That Glitters"));
    WalkTo({0, 0, -24});
    Await("the village's filter", [&] { return TextOf("QuestToggle") == "Area: 0/2"; });
    Tap("Globe_FTUE");
    Tap("QuestToggle");
    Tap("BackToWorld");
    EXPECT_EQ(TextOf("QuestToggle"), "None: 0/2");
    EXPECT_EQ(AllVisible("QuestEntry").size(), 1u);

    Tap("QuestBar/QuestLog");
    WaitForScene(SceneName::Quests);
    Shot("quest-log");
    TapText("Jelly for the Winter");
    EXPECT_FALSE(Visible("Details/Abandon"));
    EXPECT_TRUE(Visible("Objective1/Frame"));
    Shot("quest-log-details");

    // The panel keeps nothing of the quest before, and the rows outlive a refresh of the game data.
    controls.PublishGameData(State().blueprintProvider->Blueprints());
    WaitForLog("[Blueprints] Refreshing");
    Wait(3);
    TapText("All That Glitters");
    EXPECT_FALSE(Visible("Objective1/Frame"));
    EXPECT_FALSE(Visible("RewardItems"));
    EXPECT_EQ(TextOf("Rewards"), "100 | XP | 80 | 5");
    TapText("Moonpetal Salve");
    EXPECT_TRUE(Visible("RewardItems"));
    EXPECT_FALSE(Visible("Rewards/Gems"));
    Tap("Details/Track");
    EXPECT_EQ(TextOf("Details/Track"), "Untrack");

    Tap("Details/Abandon");
    EXPECT_FALSE(Visible("Details"));
    EXPECT_THAT(TextOf("QuestList"), Not(HasSubstr("Moonpetal")));
    WaitForCall("Quest_AbandonQuest");

    Tap("QuestLog/Back");
    WaitForScene(SceneName::World);
    Tap("QuestBar/QuestLog");
    EXPECT_THAT(TextOf("QuestList"), HasSubstr("All That Glitters"));
}

} // namespace tolvaris
