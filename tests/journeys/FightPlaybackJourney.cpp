/*
 * Plays combats to their end inside the running game and checks what reaches the stage, the log,
 * the clock and the decided result. The fixture builds heroes, starts group fights through one
 * combat manager, and polls a running fight until its task completes, taking shots and remembering
 * whether projectiles and buffs appeared. The tests cover waiting for the spin, a fight cut short
 * by the next one, fights that cannot be staged, the turn limit, screen layout, timeline signals,
 * skill effects and the assets that game data refers to. A test that has to stop the fight at the
 * spin starts a duel and awaits the spin button before it touches anything.
 */
#include "domain/provider/BlueprintProvider.h"
#include "engine/anim/Timeline.h"
#include "engine/render/Camera.h"
#include "engine/scene/SceneBinding.h"
#include "engine/ui/RectTransform.h"
#include "game/fight/CombatManager.h"
#include "game/fight/CombatSceneController.h"
#include "game/fight/effects/CombatProjectileView.h"
#include "game/fight/effects/CombatSkillEffects.h"
#include "game/fight/effects/CombatSkillLogicEffect.h"
#include "game/fight/effects/OngoingBuffEffect.h"
#include "game/fight/environment/CombatEnvironment.h"
#include "game/fight/units/CombatUnitDirector.h"
#include "game/fight/units/CombatUnitView.h"
#include "game/skills/buffs/CombatBuffIconView.h"
#include "game/skills/buffs/CombatBuffVFXViewCollection.h"
#include "tests/journeys/Journey.h"

namespace tolvaris {
namespace {

using testing::Contains;
using testing::Field;

constexpr Id<EnemyEncounterBlueprint> slime{1};
constexpr Id<EnemyEncounterBlueprint> shroomlingPair{4};
constexpr Id<EnemyEncounterBlueprint> cinderwing{11};
// In the seconds that Wait counts, which the combat speed does not scale. At 0.05 a step, Watch
// gives up after about 8000 polls.
constexpr double longestFight = 400;

/// Starts fights through the combat manager, with fighters that the starter world does not bring together.
class FightPlayback : public Journey {
protected:
    void SetUp() override { EnterWorld(); }

    SceneManager& Scenes() { return GetEngine().Scenes(); }

    // Built on first use, because the scene controller can only be found once SetUp has entered
    // the world; the search includes inactive objects. Later calls return the same manager, which
    // is what lets a new fight end the one before it.
    ICombatManager& Fights() {
        if (!manager) {
            manager.emplace(Navigation(), Scenes().Find<CombatSceneController>(Inactive::Include),
                            *State().blueprintProvider, State());
        }
        return *manager;
    }

    /// A hero in its starting gear with all four skills of its class.
    CombatHeroUnitSetup Hero(HeroClass heroClass, std::string name, int level) {
        const std::int64_t id = controls.AddScriptedHero("Scripted", heroClass, level);
        CombatHeroUnitSetup hero{{id, std::move(name), heroClass, level, 0, {}, {}}, 1000, {}, {}};
        for (const InventoryItem& item : controls.Hero(id).items)
            hero.equippedItems.push_back(std::make_shared<InventoryItem>(item));
        // Skill ids follow from the enum value of the class: value 0 gives 102, 112, 122 and 132,
        // value 2 gives 302 to 332. Reordering HeroClass would hand out the wrong skills.
        const int first = 100 * (static_cast<int>(heroClass) + 1) + 2;
        for (int skill = first; skill < first + 40; skill += 10)
            hero.skills.emplace_back(skill);
        // The profile was built with empty lists, so it is filled only after the loops. Duels and
        // arena fights take just the profile, group fights the whole setup; both share the same
        // item objects.
        hero.profile.equippedItems = hero.equippedItems;
        hero.profile.activeSkills = hero.skills;
        return hero;
    }

    // The parameters are taken by value because this is a coroutine: it outlives the call, and
    // references to the caller's temporaries would dangle after the first suspension.
    Task<CombatEngine> GroupFight(CombatSetup::EncounterIds encounters, int level, std::string environment,
                                  std::vector<CombatHeroUnitSetup> heroes) {
        const CombatSetup::InstanceIds instances(encounters.size());
        const Ref<CombatPresenter> presenter =
            co_await Fights().GroupFightEncounter(encounters, instances, level, 7, 1, environment, heroes);
        // The engine is taken from the finished sequence before the presenter is disposed, so the
        // result stays usable once the stage is gone.
        const CombatEngine engine = co_await presenter->PerformCombatSequence();
        presenter->Dispose();
        co_return engine;
    }

    /// Watches to the end, with a shot of each of the first few projectiles and hits.
    CombatEngine Watch(const Task<CombatEngine>& fight, std::string_view name) {
        const int hitsBefore = Logged("TakeDamage");
        int shots = 0;
        int hits = hitsBefore;
        Ref<CombatProjectileView> lastProjectile;
        for (double waited = 0; !fight.IsCompleted() && waited < longestFight; waited += 0.05) {
            Wait(0.05);
            const Ref<CombatProjectileView> projectile = Scenes().Find<CombatProjectileView>();
            // True only when a different, existing projectile turns up. Going from none to A
            // counts, A to A does not, A to none does not, and none to B counts again.
            const bool isNewProjectile = std::exchange(lastProjectile, projectile) != projectile && projectile;
            const int hitsNow = Logged("TakeDamage");
            // The exchange stands first so that the hit count is updated on each poll, even after
            // 24 shots. Several hits within one poll give a single shot.
            if ((std::exchange(hits, hitsNow) != hitsNow || isNewProjectile) && shots < 24)
                Shot(fmt::format("{}-{:02}", name, shots++), 0.1);
            sawProjectile |= isNewProjectile;
            // Needs the icon and the ongoing effect in the same poll; either one alone does not
            // count.
            sawBuff |= Scenes().Find<CombatBuffIconView>() && Scenes().Find<OngoingBuffEffect>();
        }
        EXPECT_EQ(Logged("Timed out"), 0);
        // A fight that was cancelled throws here instead of returning an engine.
        return fight.Result();
    }

    // Both flags only ever turn on, and they add up over the Watch calls of one test. Each test
    // gets a fresh fixture, so they start out false.
    bool sawProjectile = false;
    bool sawBuff = false;

private:
    // Destroyed before the Journey base, so the navigation and state handed to it still exist at
    // that point.
    std::optional<CombatManager> manager;
};

TEST_F(FightPlayback, EveryClassAgainstTheDrake) {
    const auto fight = GroupFight({cinderwing}, 3, "Combat_Highlands",
                                  {Hero(HeroClass::Warrior, "<b>Brand</b>", 9), Hero(HeroClass::Mage, "Ysolde", 9),
                                   Hero(HeroClass::Hunter, "Fenn", 9)});
    // The name contains markup, and the wait looks for it with its tags intact.
    WaitForText("<b>Brand</b>");
    EXPECT_TRUE(Watch(fight, "drake").context->state.isDone);
    EXPECT_TRUE(sawProjectile);
    EXPECT_TRUE(sawBuff);
    // Inactive objects are included, so a projectile that was merely hidden would also fail.
    EXPECT_EQ(Scenes().Find<CombatProjectileView>(Inactive::Include), nullptr);
    EXPECT_EQ(Scenes().Clock().TimeScale(), 1);
}

TEST_F(FightPlayback, ADuelWaitsForTheSpinAndTheArenaDoesNot) {
    // Held from before the fights, to prove at the end that going back to the world returns to
    // this very scene and not to a newly loaded one.
    const Ref<Scene> zone = &Scenes().ActiveScene();
    const Stats stats = State().CurrentStats().Value();
    const auto duel = Fights().FightPlayer(Hero(HeroClass::Mage, "Ysolde", 1).profile, stats, 3);
    Await("the spin button", [&] { return CanTap("SpinButton"); });
    // The count is compared after the shot: no blow may land while the duel waits for the spin.
    const int hits = Logged("TakeDamage");
    Shot("duel-spin", 3);
    EXPECT_EQ(Logged("TakeDamage"), hits);
    EXPECT_EQ(Scenes().Clock().TimeScale(), 1.5f);
    Press("SkillGrid/Skill1");
    WaitFor("SkillTooltip");
    Shot("duel-tooltip");
    Lift();
    Tap("SpeedButton");
    EXPECT_EQ(TextOf("SpeedButton/Speed"), "x2");
    EXPECT_EQ(Scenes().Clock().TimeScale(), 2.5f);
    Tap("SpeedButton");
    Tap("SpinButton");
    // Lets the answered spin take its course, so the wait below does not mistake the button just
    // tapped for the next spin.
    Wait(1);
    Await("the next spin", [&] { return CanTap("SpinButton"); });
    // Watch taps nothing, so without this the duel would stop at the next spin and never finish.
    Tap("AutoButton");
    EXPECT_TRUE(Watch(duel, "duel").context->state.isDone);
    EXPECT_EQ(GetPreferences().GetInt("UseAutoSpin"), 1);

    // With AutoSpin off and no taps, the arena fight can only reach its end if it does not wait
    // for spins.
    GetPreferences().SetInt("AutoSpin", 0);
    const auto fighter = [&](HeroClass heroClass, const char* name) {
        return ArenaFighter{Hero(heroClass, name, 1).profile, stats};
    };
    const auto arena =
        Fights().WatchPlayerFight({fighter(HeroClass::Hunter, "Fenn"), fighter(HeroClass::Warrior, "Brand")},
                                  {fighter(HeroClass::Mage, "Ysolde"), fighter(HeroClass::Hunter, "Tam")}, 5);
    EXPECT_TRUE(Watch(arena, "arena").context->state.isDone);
    EXPECT_EQ(TextOf("HeroHealth"), "");
    EXPECT_EQ(Scenes().FindAll<CombatUnitView>().size(), 4u);
    // A step of zero length must be complete at once, without needing a frame.
    EXPECT_TRUE(Scenes().Find<CombatUnitView>()->AdvanceTime(AdvanceTime::noRateSteps, 0).IsCompleted());
    EXPECT_EQ(Scenes().FindScene("Combat_Default"), nullptr);

    Navigation().GoToScene(SceneName::World);
    EXPECT_EQ(&Scenes().ActiveScene(), zone.Get());
}

TEST_F(FightPlayback, TheNextFightEndsAPlaybackThatWaitsForTheSpin) {
    const Stats stats = State().CurrentStats().Value();
    const auto left = Fights().FightPlayer(Hero(HeroClass::Mage, "Ysolde", 1).profile, stats, 3);
    Await("the spin button", [&] { return CanTap("SpinButton"); });

    // Set before the next fight starts, since that one has to play through without taps.
    GetPreferences().SetInt("AutoSpin", 1);
    const auto next = Fights().FightPlayer(Hero(HeroClass::Hunter, "Fenn", 1).profile, stats, 4);
    Await("the end of the fight that was left", [&] { return left.IsCompleted(); }, 5);
    EXPECT_THROW(left.Result(), OperationCanceledError) << "no one mistakes the unfinished fight for an ending";
    // Leaves time for the cancelled fight to clean up. A finished fight puts the time scale back
    // to 1, and doing so late would slow down the fight now playing.
    Wait(1);
    EXPECT_EQ(Scenes().Clock().TimeScale(), 1.5f) << "the next fight keeps its speed";
    EXPECT_TRUE(Watch(next, "next").context->state.isDone);
    EXPECT_FALSE(CanTap("SpinButton"));
}

// The server has fought the fight that was left, so it is still claimed; but its ending stays off the stage.
TEST_F(FightPlayback, ASoloFightCutShortIsClaimedAndLeavesTheStageToTheNextFight) {
    const Stats stats = State().CurrentStats().Value();
    Provoke();
    Tap("Interact");
    Await("the spin button", [&] { return CanTap("SpinButton"); });

    GetPreferences().SetInt("AutoSpin", 1);
    const auto next = Fights().FightPlayer(Hero(HeroClass::Hunter, "Fenn", 1).profile, stats, 4);
    Await("the claim", [&] { return ServerHero().unclaimedFights.empty(); }, 10);
    // Time for a late ending of the claimed fight to show itself; it must neither leave the combat
    // scene nor end the fight now playing.
    Wait(2);
    EXPECT_EQ(Navigation().CurrentScene(), SceneName::Combat);
    EXPECT_FALSE(next.IsCompleted());
    EXPECT_TRUE(Watch(next, "next").context->state.isDone);
    EXPECT_EQ(Logged("[CombatHash]"), 0);
    EXPECT_EQ(Tracked("combat_outcome"), 0);
}

TEST_F(FightPlayback, AFightThatCannotBeStagedIsStillDecidedAndSpoilsNoOther) {
    // The same heroes serve the three fights below, which makes the first and the last comparable.
    const std::vector heroes{Hero(HeroClass::Hunter, "Fenn", 2)};
    ExpectError("Combat_Moon");
    ExpectError("has no environment");
    const CombatEngine unseen = Watch(GroupFight({shroomlingPair}, 1, "Combat_Moon", heroes), "unseen");

    ExpectError("has no slot");
    // Round brackets make thirteen copies of the slime, more than the stage has slots for.
    const CombatSetup::EncounterIds horde(13, slime);
    EXPECT_TRUE(Watch(GroupFight(horde, 1, "Combat_Forest", heroes), "horde").context->state.isDone);
    // Must come before the forest fight, which does log damage. Zero here shows that both fights
    // so far were decided without being played.
    EXPECT_EQ(Logged("TakeDamage"), 0);

    const CombatEngine seen = Watch(GroupFight({shroomlingPair}, 1, "Combat_Forest", heroes), "forest");
    EXPECT_GT(Logged("TakeDamage"), 0);
    EXPECT_TRUE(seen.context->state.isDone);
    // Only the environment differs between the two fights, so equal hashes show that staging has
    // no influence on the outcome.
    EXPECT_EQ(unseen.context->state.turnHash, seen.context->state.turnHash);
}

TEST_F(FightPlayback, AFightEndsUndecidedAfterAHundredTurns) {
    ArenaFighter giant{Hero(HeroClass::Warrior, "Brand", 1).profile, State().CurrentStats().Value()};
    // Enough health that thirteen against one cannot finish within the turn limit.
    giant.stats.health = 100'000;
    // Too many for the stage, which spares us watching.
    ExpectError("has no slot");
    const CombatEngine engine = Watch(Fights().WatchPlayerFight(std::vector(13, giant), {giant}, 1), "endless");
    EXPECT_FALSE(engine.context->state.isDone);
    // The hash list grows by one entry a turn, so its size is the number of turns fought.
    EXPECT_EQ(engine.context->state.turnHash.size(), 100u);
}

TEST_F(FightPlayback, ACrowdStaysReadableAndInView) {
    const auto fight = GroupFight({shroomlingPair, shroomlingPair, shroomlingPair}, 1, "Combat_Forest",
                                  {Hero(HeroClass::Warrior, "Brand", 9), Hero(HeroClass::Mage, "Ysolde", 9)});
    WaitForText("Ysolde");
    Shot("crowd", 0.2);
    const auto bars = AllVisible("UnitBar");
    // Two heroes and three encounters of two enemies each make eight. The assertion stops the
    // test, as the pairwise check would prove nothing with bars missing.
    ASSERT_EQ(bars.size(), 8u);
    for (std::size_t i = 0; i < bars.size(); ++i) {
        const Rect a = RectOf(*bars[i]).ScreenRect();
        EXPECT_TRUE(a.min.x >= 0 && a.max.x <= GetEngine().GetPlatform().ScreenSize().x) << i;
        for (std::size_t k = 0; k < i; ++k) {
            const Rect b = RectOf(*bars[k]).ScreenRect();
            // The size of the overlap on each axis, negative where there is a gap. With x spans 0
            // to 10 and 8 to 18 it is 2; with y spans 0 to 4 and 6 to 10 it is -2. Bars collide
            // only if both are positive.
            const Vec2 shared = glm::min(a.max, b.max) - glm::max(a.min, b.min);
            EXPECT_FALSE(shared.x > 0 && shared.y > 0) << i << " and " << k;
        }
    }

    Camera& camera = Scenes().Find<CombatEnvironment>()->GetCamera();
    // Returns how far across the view a fighter stands when the picture is 90 wide and this high.
    // The frame in between lets the camera take up the new size before it is read.
    const auto acrossAtHeight = [&](int height) {
        camera.SetTextureSize(90, height);
        Frame();
        return camera.WorldToViewportPoint(Scenes().Find<CombatUnitView>()->Object().Position()).x;
    };
    EXPECT_NEAR(acrossAtHeight(200), acrossAtHeight(160), 0.001f) << "a slim phone shows as wide a stage";
}

TEST_F(FightPlayback, ANestedDirectorAnswersAndAMissingSignalIsGivenUp) {
    const auto duel =
        Fights().FightPlayer(Hero(HeroClass::Mage, "Ysolde", 1).profile, State().CurrentStats().Value(), 3);
    Await("the spin button", [&] { return CanTap("SpinButton"); });
    const Ref<CombatUnitView> unit = Scenes().Find<CombatUnitView>();
    const Ref<CombatUnitDirector> director = unit->GetComponent<CombatUnitDirector>();
    const auto nested =
        unit->Instantiate(Scenes().GetAssets().LoadTemplate<CombatUnitDirector>("fight/Unit"), &unit->Object());
    // The nested director was added only now, so the outer one has to look for it before it plays.
    director->FindChild();
    director->ResetSignals();
    director->Play("Dance", *unit, 1);
    EXPECT_EQ(Logged("Could not find track Dance"), 1);

    // The index counts from zero, so this waits for a second trigger, which never comes.
    const Task<> secondBlow = director->WaitForEffectTriggerSignalIndex(1);
    // At speed 1.5 this is 4.5 game seconds, just short of the five after which the wait is given
    // up; the half second below brings it to 5.25.
    Wait(3);
    // These waits begin only now and must already be complete, so a signal that came earlier is
    // remembered.
    EXPECT_TRUE(nested->WaitForEffectTriggerSignal().IsCompleted());
    EXPECT_TRUE(director->WaitForNextTurnSignal().IsCompleted());
    EXPECT_FALSE(secondBlow.IsCompleted());
    Wait(0.5);
    EXPECT_TRUE(secondBlow.IsCompleted()) << "five game seconds, at one and a half times the speed";
}

TEST_F(FightPlayback, EffectStrategiesMoveFightersAndCleanUp) {
    const auto duel =
        Fights().FightPlayer(Hero(HeroClass::Mage, "Ysolde", 1).profile, State().CurrentStats().Value(), 3);
    // While the duel waits for the spin, the fight itself moves nobody, so the positions read
    // below stay valid.
    Await("the spin button", [&] { return CanTap("SpinButton"); });
    const auto units = Scenes().FindAll<CombatUnitView>();
    const Vec3 home = units[0]->Object().Position();
    const Vec3 target = units[1]->Object().Position();
    const auto finish = [&](const Task<>& effect) { Await("the effect", [&] { return effect.IsCompleted(); }); };

    // The effect object is a temporary that lives until the end of this statement, which is why
    // finish waits within it. Only the visual root moves, to 40% of the way: from 0 towards 5 it
    // stops at 2.
    finish(MakeRef<MeleeSkillEffect>()->TriggerEffect({units[0], {units[1]}}, {}, {}));
    EXPECT_LT(glm::distance(units[0]->VisualRoot().Position(), Lerp(home, target, 0.4f)), 0.01f);
    finish(MakeRef<MeleeSkillReturnEffect>()->TriggerEffect({units[0], {}}, {}, {}));
    EXPECT_LT(glm::distance(units[0]->VisualRoot().Position(), home), 0.01f);

    const auto meteors = MakeRef<FireMeteorSkillEffect>();
    meteors->projectile = Scenes().GetAssets().LoadTemplate<CombatProjectileView>("fight/projectiles/Fireball");
    for (const bool oneByOne : {false, true}) {
        meteors->awaitIndividual = oneByOne;
        // The same target twice makes two meteors. They are counted right after the call with no
        // frame between, so the effect has to spawn before it first waits: both together, or just
        // the first when they go one by one.
        const Task<> shower = meteors->TriggerEffect({units[0], {units[1], units[1]}}, {}, {});
        EXPECT_EQ(Scenes().FindAll<CombatProjectileView>().size(), oneByOne ? 1u : 2u);
        EXPECT_GT(Scenes().Find<CombatProjectileView>()->Object().Position().y, 7);
        finish(shower);
        // Anything left over would also upset the count of the next pass.
        EXPECT_EQ(Scenes().Find<CombatProjectileView>(Inactive::Include), nullptr);
    }
}

TEST_F(FightPlayback, EveryLookThatTheGameDataNamesExists) {
    Assets& assets = Scenes().GetAssets();
    const auto timeline = assets.Load<Timeline>("timelines/Fighter");
    // Each fighter animation must carry both signals, because the director's waits depend on them
    // and otherwise run until they are given up.
    for (const TimelineGroup& group : timeline->groups)
        for (const char* signal : {"EffectTrigger", "NextTurn"})
            EXPECT_THAT(group.signals, Contains(Field(&TimelineSignal::name, signal))) << group.name;

    const BlueprintCollection& data = State().blueprintProvider->Blueprints();
    const auto effects = assets.Load<CombatSkillLogicEffectCollection>("data/SkillEffects");
    for (const auto& logic : data.combatSkillLogics) {
        // The lookup returns a reference and cannot report a miss as null, so the name is compared
        // to prove that the right effect came back.
        EXPECT_EQ(effects->GetForLogic(*logic).assetName, logic->effect);
        if (!logic->animation.empty())
            EXPECT_THAT(timeline->groups, Contains(Field(&TimelineGroup::name, logic->animation)));
    }
    const auto buffs = assets.Load<CombatBuffVFXViewCollection>("data/CombatBuffs");
    for (const auto& buff : data.combatBuffs)
        EXPECT_NE(buffs->Find(buff->view), nullptr) << buff->view;
}

TEST_F(FightPlayback, TheTestersFightHasAWinner) {
    Scenes().Load("CombatTester");
    WaitForText("Hero 100/100 | Helper 20/20");
    // Steps until a winner is shown; the cap of 100 keeps a fight without one from looping
    // forever, and the check below then fails.
    for (int turn = 0; turn < 100 && !Sees("Winner: "); ++turn)
        Tap("Step");
    EXPECT_TRUE(Sees("Winner: Team"));
    Shot("combat-tester");
}

} // namespace
} // namespace tolvaris
