/*
 * Plays level-ups, the skills screen and skill upgrades, and compares what the player sees with
 * what the server holds. The helpers set up level, gold and goods on the server, and the tests
 * then tap through the popups and screens while chosen calls are refused or delayed. Game data or
 * faults have to be in place before the step that meets them.
 */
#include "domain/Blueprints.h"
#include "engine/ui/Button.h"
#include "game/hero/skills/SkillsScreenView.h"
#include "game/state/hero/ProgressionState.h"
#include "game/ui/popups/ConfirmationPopupPresenter.h"
#include "game/ui/popups/IPopupManager.h"
#include "tests/journeys/Journey.h"

namespace tolvaris {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;

constexpr Id<CombatSkillBlueprint> heavyStrike = CombatSkillBlueprint::HeavyStrikeId;
constexpr Id<CombatSkillBlueprint> swiftStrike = CombatSkillBlueprint::SwiftStrikeId;
constexpr Id<CombatSkillBlueprint> heavyStrike2{102};
constexpr Id<StackItemBlueprint> sunleaf{1};
constexpr double bannerSeconds = 4;

/// As a reward would.
void ReachLevel(Journey& journey, int level) {
    // The server's hero is raised first, because the next line hands the game the track read from
    // that hero; the other way round the game would be given the old level.
    journey.controls.SetLevel(journey.heroId, level);
    journey.State().progressionState->UpdateProgression(journey.ServerHero().Track(ProgressionType::Hero));
}

void CreateHeroWhoCanPay(Journey& journey) {
    journey.CreateReturningHero();
    // The upgrade to the second Heavy Strike takes 40 gold and some sunleaf, so 50 gold pays for
    // one and leaves the 10 that SkillsAndLevelUp checks at the end.
    journey.controls.SetCurrency(journey.heroId, CurrencyBlueprint::Gold, 50);
    journey.controls.GiveGoods(journey.heroId, sunleaf, 3);
}

} // namespace

TEST_F(Journey, SkillsAndLevelUp) {
    needsPixels = true;
    CreateHeroWhoCanPay(*this);
    EnterWorld();
    Wait(bannerSeconds);
    const int healthBefore = State().CurrentStats().Value().health;

    // Two levels are gained at once, but they are shown one after the other: the popup for level 2
    // stands alone, and the one for level 3 follows once it is closed.
    ReachLevel(*this, 3);
    WaitForText("Level Up!");
    EXPECT_EQ(TextOf("LevelUp/Level"), "2");
    Shot("level-up");
    EXPECT_THAT(TextOf("LevelUp"), HasSubstr("Swift Strike | NEW"));
    EXPECT_EQ(Popups().Count(), 1);
    Press("LevelUp/Unlock2/Skill");
    Shot("level-up-skill", 1);
    // The card leaves the row it was opened from in sight, and the row beside it, on a short screen too.
    ExpectTextClearOfCards({"LevelUp/Unlock1/Text", "LevelUp/Unlock2/Text"});
    ExpectCardsSolidWithinPopups();
    ExpectPopupsNotCutByCards();
    Lift();
    Tap("LevelUp/Close");
    // Visibility is tested before the text is read, since the label may be missing between the two
    // popups.
    Await("the next level's popup", [&] { return Visible("LevelUp/Level") && TextOf("LevelUp/Level") == "3"; });
    // The second level of a skill that the hero has had from the start.
    EXPECT_THAT(TextOf("LevelUp"), HasSubstr("Heavy Strike | UPGRADE"));
    Shot("level-up-upgrade");
    ExpectNameByItsOwnObject("Signpost", "under the level's popup", false);
    Wait(0.5);
    Tap("LevelUp/Close");
    WaitUntilGone("LevelUp");
    EXPECT_GT(State().CurrentStats().Value().health, healthBefore);

    Tap("HeroButton_FTUE");
    WaitFor("SkillsPip");
    Tap("ButtonSkills_FTUE");
    const Ref<SkillsScreenView> screen = WaitFor<SkillsScreenView>();
    EXPECT_EQ(TextOf("SkillsScreen/Slices"), "3/8");
    EXPECT_FALSE(Visible("Equip_FTUE") || Visible("Unequip") || Visible("Upgrade"));
    WaitFor("Available1/Pip");
    Tap("Available1");
    EXPECT_EQ(screen->FocusedSkill()->id, swiftStrike);
    WaitUntilGone("Available1/Pip");
    Shot("skills");
    // The wheel of the menu is drawn smaller than the fight's, but its names are read as well.
    ExpectTextReadable(*screen->Object().FindDescendant("Wheel"));
    ExpectWheelNamesWithinTheirWedges(*screen->Object().FindDescendant("Wheel"));

    // The first attempt is refused, so the slices stay at 3/8 and nothing is tracked. The second
    // adds the two slices of Swift Strike, which gives 5/8 and the single tracked event.
    faults.Refuse("Skills_UpdateActiveSkills");
    Tap("Equip_FTUE");
    WaitForCall("Skills_UpdateActiveSkills");
    Wait(0.5);
    EXPECT_EQ(TextOf("SkillsScreen/Slices"), "3/8");
    Tap("Equip_FTUE");
    WaitForText("5/8");
    WaitFor("NoSkills");
    EXPECT_EQ(Tracked("\"skill_equipped\""), 1);

    Tap("Active1");
    Shot("skills-equipped");
    ExpectWheelNamesWithinTheirWedges(*screen->Object().FindDescendant("Wheel"));
    Tap("SkillInfo/Upgrade");
    Shot("skill-upgrade", 1);
    ExpectNothingReadsBeside(PopupFaces(), "the upgrade popup");
    // The text goes on with the goods after the gold, so just its first two characters are
    // compared.
    EXPECT_EQ(TextOf("SkillUpgrade/Costs").substr(0, 2), "40");
    const auto& costs = WaitFor("SkillUpgrade/Costs").Children();
    ASSERT_EQ(costs.size(), 2);
    ExpectGoodsAsLargeAsCoins(*costs[1], *costs[0]);
    Tap("SkillUpgrade/Confirm");
    WaitUntilGone("SkillUpgrade");
    EXPECT_EQ(screen->FocusedSkill()->id, heavyStrike2);
    EXPECT_EQ(Tracked("\"skill_upgraded\""), 1);
    EXPECT_FALSE(Visible("SkillInfo/Upgrade"));
    EXPECT_EQ(controls.Amount(heroId, CurrencyBlueprint::Gold), 10);
    // The order counts here: the upgraded skill comes after Swift Strike. It is still the focused
    // one, so the Unequip below removes it and leaves Swift Strike's 2 of 8 slices.
    EXPECT_THAT(ServerHero().activeSkills.skills, ElementsAre(swiftStrike, heavyStrike2));

    WaitUntilGone("HeroBadge", 1);

    Tap("Unequip");
    Await("one active skill", [&] { return ServerHero().activeSkills.skills.size() == 1; });
    EXPECT_EQ(TextOf("SkillsScreen/Slices"), "2/8");

    Tap("WorldButton");
    Tap("HeroButton_FTUE");
    Tap("HeroScreen/Talents");
    Shot("talents");
    Tap("TalentsScreen/Back");
    WaitFor("Equipped");
}

TEST_F(Journey, LevelUpsWaitForTheEndOfAFight) {
    EnterWorld();
    ReachLevel(*this, 3);
    WaitForText("Level Up!");
    Wait(0.5);

    Navigation().GoToScene(SceneName::Combat);
    // This throws away the popup for level 2. The one for level 3 is still due, and must hold back
    // during the fight and appear once the hero is in the world again.
    Ignore(Popups().Clear());
    Wait(2);
    EXPECT_EQ(Popups().Count(), 0);
    Navigation().GoToScene(SceneName::World);
    WaitForText("Level Up!", 1);
    EXPECT_EQ(TextOf("LevelUp/Level"), "3");
}

TEST_F(Journey, LevelUpsOutlastAnError) {
    EnterWorld();
    ExpectError("A broken popup");
    // Throws just while the error is not yet in the log, so the popup for level 2 breaks and the
    // one for level 3 gets through.
    const Subscription breaking = Popups().popupPushed.Subscribe([&] {
        if (Logged("A broken popup") == 0)
            throw InvalidOperationError("A broken popup");
    });
    ReachLevel(*this, 3);
    WaitForLog("A broken popup");
    Wait(1);
    EXPECT_EQ(TextOf("LevelUp/Level"), "3");
}

TEST_F(Journey, ASkillUpgradeIsRefusedOrLate) {
    CreateHeroWhoCanPay(*this);
    controls.SetLevel(heroId, 3);
    EnterWorld();
    Tap("HeroButton_FTUE");
    Tap("ButtonSkills_FTUE");
    Tap("Active1");

    faults.Refuse("Skills_PurchaseUpgrade");
    Tap("SkillInfo/Upgrade");
    Tap("SkillUpgrade/Confirm");
    WaitForLog("Failed");
    Tap("SkillUpgrade/Close");
    EXPECT_THAT(State().skillsManager->ActiveSkillIds(), ElementsAre(heavyStrike));

    // The popup is closed and another opened before the answer comes after 3 seconds. The wait of
    // 4 seconds outlasts it: the upgrade must have taken hold on the server, and the late answer
    // must not close a popup that isn't its own.
    faults.Delay("Skills_PurchaseUpgrade", 3);
    Tap("SkillInfo/Upgrade");
    Tap("SkillUpgrade/Confirm");
    Tap("SkillUpgrade/Close");
    Ignore(Popups().ShowConfirmationPopup("Another popup", "It stays.", "Yes", "No"));
    Wait(4);
    EXPECT_THAT(ServerHero().activeSkills.skills, ElementsAre(heavyStrike2));
    EXPECT_TRUE(Sees("Another popup"));
}

TEST_F(Journey, AnUpgradeWhoseCostsLackAmountsShowsThePairsThatItHas) {
    EditGameData([](BlueprintCollection& data) {
        for (BlueprintPtr<HeroSkillBlueprint>& skill : data.heroSkills) {
            if (skill->skillId != heavyStrike)
                continue;
            // The blueprints are shared as const, so the skill is copied, changed and put back
            // through the reference into the list.
            HeroSkillBlueprint shortened = *skill;
            // A second currency without an amount leaves two ids to one amount, and the goods lose
            // their amounts altogether. Just the pair that is whole, the 40 gold, is shown, and
            // each mismatch is logged once.
            shortened.upgradeCurrencyCostIds.push_back(CurrencyBlueprint::Gems);
            shortened.upgradeStackItemCostAmount.clear();
            skill = std::make_shared<const HeroSkillBlueprint>(std::move(shortened));
        }
    });
    CreateHeroWhoCanPay(*this);
    controls.SetLevel(heroId, 3);
    EnterWorld();
    Tap("HeroButton_FTUE");
    Tap("ButtonSkills_FTUE");
    Tap("Active1");
    Tap("SkillInfo/Upgrade");
    EXPECT_EQ(TextOf("SkillUpgrade/Costs"), "40");
    EXPECT_EQ(Logged("upgrade currency costs with 1 amounts"), 1);
    EXPECT_EQ(Logged("upgrade item costs with 0 amounts"), 1);
    EXPECT_TRUE(WaitFor("SkillUpgrade/Confirm").RequireComponent<Button>().IsInteractable());
}

} // namespace tolvaris
