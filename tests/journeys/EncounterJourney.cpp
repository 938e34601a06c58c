#include "domain/Blueprints.h"
#include "engine/nav/NavAgent.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"
#include "engine/ui/WidgetTree.h"
#include "game/overlay/AnnouncementView.h"
#include "game/overlay/InventoryItemVisual.h"
#include "game/state/areas/AreaData.h"
#include "game/state/areas/IAreaLookup.h"
#include "game/state/hero/WalletState.h"
#include "game/state/movement/DomainVector3Extensions.h"
#include "game/state/movement/ILocalHeroMovementManager.h"
#include "game/ui/popups/IPopupManager.h"
#include "game/world/heroes/LocalHeroView.h"
#include "game/world/hud/FadesUnderCards.h"
#include "game/world/objects/WorldObjectView.h"
#include "protocol/Conversions.h"
#include "sandbox/rules/Movement.h"
#include "tests/journeys/Journey.h"

#include <set>

namespace tolvaris {
namespace {

using enum HeroActivityType;
using testing::ElementsAre;
using testing::HasSubstr;

constexpr Id<WorldObjectInstanceBlueprint> secondSlime{108}, thirdSlime{109}, rolf{131}, cinderwing{220};
constexpr Id<AreaBlueprint> village{18}, camp{30};
constexpr Vector3f inTheCamp{0, 0, -36};
constexpr const char* soloFight = "Combat_FightEncounter";
constexpr const char* startGroupFight = "GroupFight_StartGroupFight";
constexpr const char* moveCall = "Movement_MoveHeroByOffset";

/// The activities that the client has reported, without repeats.
std::vector<HeroActivityType> Activities(const Journey& journey) {
    std::vector<HeroActivityType> types;
    for (const auto& call : journey.faults.Received("Activity_UpdateHeroActivity"))
        types.push_back(static_cast<HeroActivityType>(call.arguments.Elements()[1].AsInt64()));
    types.erase(std::ranges::unique(types).begin(), types.end());
    return types;
}

/// For a while, frame by frame: every card of a new item that flies out of the Hero tab stays above the tab bar.
void ExpectItemCardsToFlyAboveTheTabBar(Journey& journey) {
    const Rect bar = RectOf(journey.WaitFor("BottomBar")).ScreenRect();
    int seen = 0;
    for (int frame = 0; frame < 60; ++frame) {
        journey.Frame();
        for (const Ref<InventoryItemVisual>& visual : journey.GetEngine().Scenes().FindAll<InventoryItemVisual>()) {
            const Rect card = RectOf(*visual->Object().FindDescendant("Card")).ScreenRect();
            if (!(card.Width() > 1))
                continue;
            ++seen;
            const Rect shared = card.Intersection(bar);
            EXPECT_FALSE(shared.Width() > 1 && shared.Height() > 1)
                << "a card lies over the tab bar at frame " << frame;
        }
    }
    EXPECT_GT(seen, 0) << "a card flies";
}

void ExpectWalletMatchesServer(Journey& journey) {
    for (const auto id : {CurrencyBlueprint::Gold, CurrencyBlueprint::Energy, CurrencyBlueprint::Health})
        EXPECT_EQ(journey.State().walletState->Get(id).amount.Value(), journey.ServerHero().Currency(id).amount)
            << id.value;
}

/// Replaces one record of the game data by an edited copy.
void Change(auto& list, auto id, auto edit) {
    auto& record = *std::ranges::find(list, id, [](const auto& each) { return each->id; });
    auto copy = *record;
    edit(copy);
    record = std::make_shared<const decltype(copy)>(copy);
}

/// Starts beside Redhand Rolf with his popup open, strong enough to beat him.
/// No name in the world lies on the mobs that chase the hero, over the Fight button.
void ExpectNoNameOnTheChasers(Journey& journey, std::string_view where) {
    SceneObject* const chasers = journey.Visible("Interaction/Chasers");
    ASSERT_TRUE(chasers) << where;
    const Rect badge = RectOf(*chasers).ScreenRect();
    SceneObject* const canvas = journey.GetEngine().Scenes().FindObject("NamePlates");
    for (const VisibleWidget& widget : journey.GetEngine().Scenes().System<UiSystem>().VisibleWidgets()) {
        auto* const label = widget.rect.Object().GetComponent<Label>();
        if (!label || label->ShownText().empty() || !widget.rect.Object().IsWithin(*canvas))
            continue;
        // What the text covers of its label.
        const Rect shown = widget.rect.ScreenRect();
        const float units = widget.rect.Size().x;
        const float half = 0.5f * std::min(label->PreferredWidth(), units) * shown.Width() / units;
        const Rect text{{shown.Center().x - half, shown.min.y}, {shown.Center().x + half, shown.max.y}};
        EXPECT_FALSE(text.Overlaps(badge)) << where << ": \"" << label->ShownText() << "\" on the chasers";
    }
}

void MeetRolf(Journey& journey) {
    journey.CreateReturningHero();
    journey.controls.SetLevel(journey.heroId, 10);
    journey.controls.PlaceAt(journey.heroId, rolf, {0, 0, -2});
    journey.EnterWorld();
    journey.Tap("Interact");
    journey.WaitFor("Encounter/Join");
}

std::int64_t AddFriend(Journey& journey, std::string_view name) {
    const std::int64_t id = journey.controls.AddScriptedHero(name, HeroClass::Mage, 10);
    journey.controls.PlaceAt(id, rolf, {2, 0, -2});
    return id;
}

} // namespace

TEST_F(Journey, SoloFight) {
    EnterWorld();
    WaitForBannersToPass();
    Provoke();
    Shot("solo-chased");
    faults.ForgetReceived();

    // The second press lands before the cover is up.
    Tap("Interact");
    WaitFor("Interact").As<Button>()->Click();
    Await("the spin button", [&] { return CanTap("SpinButton"); });
    Shot("solo-spin");
    Press("SkillGrid/Skill1");
    WaitFor("SkillTooltip");
    Shot("solo-skill-tooltip");
    ExpectTooltipsKeepClear(true);
    EXPECT_THAT(TextOf("SkillTooltip"), HasSubstr(" damage"));
    Lift();
    WaitUntilGone("SkillTooltip");
    PlayFight();
    Shot("solo-won");
    ExpectItemCardsToFlyAboveTheTabBar(*this);

    EXPECT_EQ(faults.Count(soloFight), 1);
    EXPECT_EQ(Logged("[CombatHash] Valid hash"), 1);
    EXPECT_THAT(Activities(*this), ElementsAre(Fighting, None));
    EXPECT_TRUE(ServerHero().unclaimedFights.empty());
    ASSERT_EQ(ServerHero().defeated.size(), 1u);
    ExpectWalletMatchesServer(*this);
    EXPECT_FALSE(Visible("Chasers"));

    GetPreferences().SetInt("AutoSpin", 1);
    WinFight(secondSlime);
    EXPECT_EQ(Logged("[CombatHash] Valid hash"), 2);

    // The server fights without the gear that the client knows of, so the hashes part; the loss is claimed all the
    // same.
    controls.Edit(heroId, [](sandbox::HeroRecord& hero) { hero.equipped.clear(); });
    controls.SetCurrency(heroId, CurrencyBlueprint::Health, 1);
    ExpectError("Hash mismatch");
    Provoke(thirdSlime);
    Tap("Interact");
    PlayFight();
    Shot("solo-lost");
    ExpectNoNameOnTheChasers(*this, "after a lost fight");
    ExpectNamesJustOverTheirOwners("after a lost fight");
    EXPECT_GT(Logged("[CombatHash] Combat was not correctly simulated! Hash mismatch"), 0);
    EXPECT_EQ(Logged("[CombatHash] Valid hash"), 2);
    EXPECT_TRUE(ServerHero().unclaimedFights.empty());
    EXPECT_EQ(ServerHero().defeated.size(), 2u);
    ExpectWalletMatchesServer(*this);
    EXPECT_EQ(Logged("Timed out"), 0);
}

/// The area that the game has the hero in, that its chip names, that its last report named and that the server fights
/// and idles him in, by name; and the one under his feet.
struct AreasOfTheHero {
    std::string game, chip, reported, server, underHim;
};

AreasOfTheHero AreasOf(Journey& journey) {
    const ClientState& state = journey.State();
    const ILocalHeroMovementManager& movement = *state.localHeroMovementManager;
    const auto name = [&](const AreaData* area) {
        return !area ? "none" : area->blueprint ? area->blueprint->name : std::to_string(area->AreaId());
    };
    const auto named = [&](Id<AreaBlueprint> id) { return name(state.areaLookup->GetArea(id)); };
    const bool isChipShown = journey.Navigation().CurrentScene() == SceneName::World && journey.Visible("Hud/AreaName");
    return {.game = name(movement.CurrentArea()),
            .chip = isChipShown ? journey.TextOf("Hud/AreaName") : "",
            .reported = named(journey.ServerHero().movement.back().areaId),
            .server = named(sandbox::AreaOf(journey.server.realm, journey.ServerHero())),
            .underHim = name(state.areaLookup->GetArea(movement.CurrentZone(), journey.HeroPosition()))};
}

/// Every account names the area under the hero's feet; the chip too, where it shows.
void ExpectOneAreaForTheHero(Journey& journey, std::string_view when) {
    const AreasOfTheHero areas = AreasOf(journey);
    EXPECT_EQ(areas.game, areas.underHim) << when << ": the game";
    EXPECT_EQ(areas.reported, areas.underHim) << when << ": the last report";
    EXPECT_EQ(areas.server, areas.underHim) << when << ": the server";
    if (!areas.chip.empty())
        EXPECT_EQ(areas.chip, areas.underHim) << when << ": the chip";
}

/// The first slime grazes a few steps into the meadow from the village. A hero who walks up to it and fights it at
/// once is fought in the meadow, stays there for the game and the server alike while he fights, and comes back to it.
TEST_F(Journey, TheHeroFightsAtTheVillageEdgeWhereHeStands) {
    EnterWorld();
    WaitForBannersToPass();
    Provoke();
    // The server's copy of the walk may still trail him by a report, but the game shows what the server holds.
    const AreasOfTheHero chased = AreasOf(*this);
    EXPECT_EQ(chased.chip, chased.game);
    EXPECT_EQ(chased.server, chased.game);

    GetPreferences().SetInt("AutoSpin", 1);
    Tap("Interact");
    WaitForScene(SceneName::Combat);
    for (double waited = 0; Navigation().CurrentScene() == SceneName::Combat && waited < 60; waited += 0.5) {
        ExpectOneAreaForTheHero(*this, fmt::format("{} s into the fight", waited));
        Wait(0.5);
    }
    WaitForScene(SceneName::World);
    ExpectOneAreaForTheHero(*this, "back from the fight");
    Wait(3);
    ExpectOneAreaForTheHero(*this, "a while after the fight");
    EXPECT_EQ(ServerHero().defeated.size(), 1u);
    EXPECT_EQ(AreasOf(*this).underHim, "Clover Meadow");
}

/// A hero who crosses the village edge and opens the shop at once, before the next report is due, is in the meadow for
/// the server while he shops, and is there for the game as well as soon as he is back, rather than walking the last
/// steps over again as slowly as he was away.
TEST_F(Journey, TheServerHoldsTheHeroWhereHeStoppedWhileHeIsOffTheWorld) {
    EnterWorld();
    WaitForBannersToPass();
    WalkTo({-1, 0, -20.2f}, 0.3f);
    Tap("ShopButton");
    WaitForScene(SceneName::Shop);
    Wait(3);
    ExpectOneAreaForTheHero(*this, "in the shop");
    EXPECT_THAT(ToKorvexVector(sandbox::PositionOf(server.realm, ServerHero())), IsNear(HeroPosition(), 0.01f));

    Tap("WorldButton");
    WaitForScene(SceneName::World);
    ExpectOneAreaForTheHero(*this, "back in the world");
    EXPECT_EQ(AreasOf(*this).underHim, "Clover Meadow");
}

/// The server's path for the hero holds a hidden segment to `point` that ends no sooner than `due`.
bool HoldsHiddenSegment(const sandbox::HeroRecord& hero, Vector3f point, DateTime due = {}) {
    return std::ranges::any_of(hero.movement, [&](const MovementSegment& segment) {
        return segment.type == MovementSegmentType::Hidden && segment.end >= due &&
               glm::distance(ToKorvexVector(segment.to), ToKorvexVector(point)) < 0.01f;
    });
}

/// Leaving the World just as the server's answer brings a sequence that it holds for the hero, due within the lead
/// with which the game plays such sequences, and before any frame has started to play it: the step that the hero took
/// last stays unreported while the sequence is to come, for the report's walk would take the sequence's place on the
/// server. So whether the sequence reaches past the lead or begins and ends within it. Back in the World once it has
/// played, the game takes the server's word and shows the hero where the sequence left him, in its zone, with no report
/// to undo it, whether or not the server had his last step; back before its end, the game plays it.
TEST_F(Journey, LeavingTheWorldKeepsASequenceTheServerIsAboutToPlay) {
    struct Leave {
        static Task<> AfterMove(ILocalHeroMovementManager* movement, ISceneNavigation* navigation,
                                std::vector<MovementSegmentUpdateDto> path) {
            (void)co_await movement->Move(std::move(path));
            navigation->GoToScene(SceneName::Shop);
        }
    };
    struct Sequence {
        double start, end;
        /// In the shop.
        double away;
        /// The server has had the hero's last step before it brings the sequence.
        bool isStepReported = false;
        /// The sequence leaves the hero in another zone, at this point of it and in this area.
        std::optional<std::tuple<std::int64_t, Vector3f, Id<AreaBlueprint>>> elsewhere;
    };
    EnterWorld();
    WaitForBannersToPass();
    const ILocalHeroMovementManager& movement = *State().localHeroMovementManager;
    for (const auto& [start, end, away, isStepReported, elsewhere] :
         {Sequence{1, 2, 3}, Sequence{0.2, 1, 3}, Sequence{1, 4, 0}, Sequence{1, 2, 3, true},
          Sequence{1, 2, 3, false, std::tuple(std::int64_t{2}, Vector3f{0, 0, -36}, camp)}}) {
        const std::string what =
            fmt::format("a sequence from {} s to {} s{}{}", start, end, isStepReported ? " after a report" : "",
                        elsewhere ? " into another zone" : "");
        Wait(1);
        const double stepEnd = GetEngine().Clock().Time() + 0.25;
        Steer("a step",
              [&] { return GetEngine().Clock().Time() < stepEnd ? std::optional(Vec2(1, 0)) : std::nullopt; });
        if (isStepReported)
            Wait(1);
        const Vector3f here = ToDomainVector(HeroPosition());
        const Vector3f there = elsewhere ? std::get<1>(*elsewhere) : ToDomainVector(HeroPosition() - Vec3(2, 0, 0));
        const std::int64_t zone = elsewhere ? std::get<0>(*elsewhere) : movement.CurrentZone();
        const int moves = faults.Count(moveCall);
        const DateTime due = Now().AddSeconds(end);
        Ignore(Leave::AfterMove(
            State().localHeroMovementManager.get(), &Navigation(),
            {{.startOffset = start,
              .endOffset = end,
              .from = Vector3Extensions::ToDto(here),
              .to = Vector3Extensions::ToDto(there),
              .type = MovementSegmentType::Hidden,
              .zoneId = zone,
              .areaId = elsewhere ? std::get<2>(*elsewhere).value : movement.CurrentArea()->AreaId()}}));
        WaitForScene(SceneName::Shop);
        Wait(0.2);
        EXPECT_EQ(faults.Count(moveCall), moves + 1) << what << ": a report came while the sequence was to come";
        EXPECT_TRUE(HoldsHiddenSegment(ServerHero(), there)) << what << ": the server no longer holds the sequence";

        Wait(away);
        Tap("WorldButton");
        WaitForScene(SceneName::World);
        Wait(std::max(1.5, (due - Now()).TotalSeconds() + 0.5));
        EXPECT_THAT(ToKorvexVector(sandbox::PositionOf(server.realm, ServerHero())),
                    IsNear(ToKorvexVector(there), 0.01f))
            << what << ": the server keeps the sequence's end";
        EXPECT_EQ(ServerHero().movement.back().zoneId, zone) << what;
        EXPECT_THAT(HeroPosition(), IsNear(ToKorvexVector(there), 0.01f)) << what << ": back in the world";
        EXPECT_EQ(movement.CurrentZone(), zone) << what;
        ExpectOneAreaForTheHero(*this, what);
    }
}

/// A sequence that the server holds for the hero, brought while he walks, so soon that it begins and ends within the
/// lead with which the game plays such sequences: no report that his walk sends cuts it short on the server.
TEST_F(Journey, ReportsOfAWalkLeaveASequenceTheServerIsAboutToPlay) {
    EnterWorld();
    WaitForBannersToPass();
    ILocalHeroMovementManager& movement = *State().localHeroMovementManager;
    const double walkStart = GetEngine().Clock().Time();
    std::optional<DateTime> due;
    Vector3f there;
    Steer("a walk", [&]() -> std::optional<Vec2> {
        const double walked = GetEngine().Clock().Time() - walkStart;
        if (walked > 0.3 && !due) {
            due = Now().AddSeconds(1);
            there = ToDomainVector(HeroPosition() - Vec3(2, 0, 0));
            Ignore(movement.Move({{.startOffset = 0.2,
                                   .endOffset = 1,
                                   .from = Vector3Extensions::ToDto(there),
                                   .to = Vector3Extensions::ToDto(there),
                                   .type = MovementSegmentType::Hidden,
                                   .zoneId = movement.CurrentZone(),
                                   .areaId = movement.CurrentArea()->AreaId()}}));
        }
        return walked < 1.6 ? std::optional(Vec2(1, 0)) : std::nullopt;
    });
    ASSERT_TRUE(due);
    EXPECT_TRUE(HoldsHiddenSegment(ServerHero(), there, *due)) << "a report cut the sequence short";
    // Then the reports go on, and the last one walks the server's copy of him to where he stopped.
    Wait(2.5);
    EXPECT_THAT(ToKorvexVector(sandbox::PositionOf(server.realm, ServerHero())), IsNear(HeroPosition(), 0.01f));
}

/// The reports of where the hero is that the server has received, in order, as the zone and point that each names.
std::vector<std::pair<std::int64_t, Vec3>> ReceivedReports(const Journey& journey) {
    std::vector<std::pair<std::int64_t, Vec3>> reports;
    for (const sandbox::ReceivedCall& call : journey.faults.Received(moveCall)) {
        const std::vector<JsonValue>& path = call.arguments.Elements().at(1).Elements();
        if (path.size() != 1 || path.front()["type"].AsInt64() != 0)
            continue;
        const JsonValue& to = path.front()["to"];
        reports.emplace_back(path.front()["zoneId"].AsInt64(),
                             Vec3(to["x"].AsDouble(), to["y"].AsDouble(), to["z"].AsDouble()));
    }
    return reports;
}

/// Has the server teleport the hero between `start` and `end` seconds from now, to `to` in that zone and area, and has
/// the game hear of it.
void ScheduleTeleport(Journey& journey, double start, double end, std::int64_t zone, Id<AreaBlueprint> area,
                      Vector3f to) {
    journey.controls.Edit(journey.heroId, [&](sandbox::HeroRecord& hero) {
        MovementSegment jump = hero.movement.back();
        jump.start = journey.Now().AddSeconds(start);
        jump.end = journey.Now().AddSeconds(end);
        jump.from = jump.to = to;
        jump.zoneId = zone;
        jump.areaId = area;
        jump.type = MovementSegmentType::Teleport;
        hero.movement.push_back(jump);
    });
    Ignore(journey.State().localHeroMovementManager->RefreshFromServer());
}

/// The server's sequence has taken the hero into the camp, and the game has put him there before the camp's scene has
/// come: a walk that he takes meanwhile is one in the camp, and the server hears of it and holds him where he stopped.
TEST_F(Journey, AWalkWhileTheZoneThatTheServerHasTheHeroInLoadsIsReported) {
    EnterWorld();
    WaitForBannersToPass();
    ScheduleTeleport(*this, 2, 2.5, 2, camp, inTheCamp);
    // The finger is down before the camp's cover comes up, while the sequence plays.
    Wait(1);
    const int moves = faults.Count(moveCall);
    std::optional<Vec3> sequenceEnd;
    Steer("a walk while the camp loads", [&] {
        if (!sequenceEnd && glm::distance(HeroPosition(), ToKorvexVector(inTheCamp)) < 0.01f)
            sequenceEnd = HeroPosition();
        const bool isWalked = sequenceEnd && glm::distance(HeroPosition(), *sequenceEnd) > 0.6f;
        return isWalked || Logged("Portals in zone 2") > 0 ? std::nullopt : std::optional(Vec2(0, 1));
    });
    ASSERT_TRUE(sequenceEnd) << "the camp's scene came before the sequence's end";
    ASSERT_EQ(Logged("Portals in zone 2"), 0) << "the camp's scene came before the walk's end";
    const Vec3 walkedTo = HeroPosition();
    WaitForLog("zone load 2");
    Wait(3);
    EXPECT_GT(faults.Count(moveCall), moves) << "the walk was never reported";
    const auto reports = ReceivedReports(*this);
    ASSERT_FALSE(reports.empty());
    EXPECT_EQ(reports.back().first, 2);
    EXPECT_THAT(reports.back().second, IsNear(HeroPosition(), 0.01f)) << "the last report";
    EXPECT_EQ(ServerHero().movement.back().zoneId, 2);
    EXPECT_THAT(HeroPosition(), IsNear(walkedTo, 0.5f)) << "the camp's scene moved him";
    EXPECT_THAT(ToKorvexVector(sandbox::PositionOf(server.realm, ServerHero())), IsNear(HeroPosition(), 0.01f));
    ExpectOneAreaForTheHero(*this, "after the walk");
}

/// The server puts the hero above the camp's ground, in a zone whose scene is yet to load: while the hero looks on,
/// or while he is away in the shop. Once the camp has come, he stands on its ground and on its mesh, walks over it, and
/// the server has him where the game shows him.
TEST_F(Journey, AHeroPutInAZoneYetToLoadStandsOnItsGroundOnceItComes) {
    const Vector3f above{0, 1.5f, -36};
    EnterWorld();
    WaitForBannersToPass();
    const auto loadsOf = [&](std::int64_t zone) { return Logged(fmt::format("zone load {}:", zone)); };
    for (const bool isAway : {false, true}) {
        const std::string what = isAway ? "away in the shop" : "in the World";
        const int loads = loadsOf(2);
        if (isAway) {
            Tap("ShopButton");
            WaitForScene(SceneName::Shop);
        }
        ScheduleTeleport(*this, 2, 2.5, 2, camp, above);
        if (isAway) {
            Wait(3);
            Tap("WorldButton");
            WaitForScene(SceneName::World);
        }
        Await("the camp's scene", [&] { return loadsOf(2) > loads; });
        Wait(1);
        EXPECT_NEAR(HeroPosition().y, 0, 0.05f) << what << ": he floats";
        NavAgent& agent = WaitFor<LocalHeroView>()->Agent();
        ASSERT_TRUE(agent.IsOnNavMesh()) << what;
        EXPECT_EQ(agent.NavMeshOwner()->GetScene()->Name(), "Zone_2") << what;
        WalkTo({0, 0, -33});
        Wait(3);
        EXPECT_THAT(ToKorvexVector(sandbox::PositionOf(server.realm, ServerHero())), IsNear(HeroPosition(), 0.01f))
            << what;
        ExpectOneAreaForTheHero(*this, what);
        // Back to the village for the next.
        const int villageLoads = loadsOf(1);
        ScheduleTeleport(*this, 0.5, 1, 1, village, {0, 0, -28});
        Await("the village's scene", [&] { return loadsOf(1) > villageLoads; });
        Wait(2);
    }
}

/// A sequence that the server holds for the hero, brought while he walks, takes him into the camp and ends within the
/// lead with which the game plays such sequences, so the game never plays it. The steps that he takes in the village
/// after it are in the village's coordinates, which the camp's may not file: no report of them goes. Once the camp's
/// scene has come, he stands where the server put him.
TEST_F(Journey, AWalkInTheZoneThatTheServerHasTakenTheHeroFromIsNotReportedForTheOther) {
    EnterWorld();
    WaitForBannersToPass();
    const double walkStart = GetEngine().Clock().Time();
    std::optional<DateTime> end;
    std::optional<Vec3> afterTheSequence;
    Steer("a walk", [&]() -> std::optional<Vec2> {
        if (GetEngine().Clock().Time() - walkStart > 0.3 && !end) {
            end = Now().AddSeconds(1.4);
            ScheduleTeleport(*this, 1.2, 1.4, 2, camp, inTheCamp);
        }
        if (end && Now() > *end && !afterTheSequence)
            afterTheSequence = HeroPosition();
        return Logged("Portals in zone 2") == 0 ? std::optional(Vec2(1, 0)) : std::nullopt;
    });
    ASSERT_TRUE(afterTheSequence);
    EXPECT_GT(glm::distance(HeroPosition(), *afterTheSequence), 0.3f) << "the hero did not walk";
    WaitForLog("zone load 2");
    Wait(3);
    for (const auto& [zone, point] : ReceivedReports(*this))
        if (zone == 2)
            EXPECT_THAT(point, IsNear(ToKorvexVector(inTheCamp), 0.5f))
                << "a step in the village was filed in the camp";
    // Give or take the step of the frame in which the camp's scene came.
    EXPECT_THAT(HeroPosition(), IsNear(ToKorvexVector(inTheCamp), 0.5f));
    EXPECT_THAT(ToKorvexVector(sandbox::PositionOf(server.realm, ServerHero())), IsNear(HeroPosition(), 0.01f));
    EXPECT_EQ(ServerHero().movement.back().zoneId, 2);
    ExpectOneAreaForTheHero(*this, "in the camp");
}

/// The server takes the hero into the camp while he walks, the game leaves the steps that follow untold, and he goes to
/// the shop before the camp's scene comes; it comes while he is there. Back in the World, he walks in the camp and the
/// server hears of it at once: the time that he was away is no walk to wait out before the next report.
TEST_F(Journey, AWalkAfterTheZoneCameWhileTheHeroWasAwayIsReportedAtOnce) {
    EnterWorld();
    WaitForBannersToPass();
    const double walkStart = GetEngine().Clock().Time();
    std::optional<DateTime> end;
    Steer("a walk", [&]() -> std::optional<Vec2> {
        if (GetEngine().Clock().Time() - walkStart > 0.3 && !end) {
            end = Now().AddSeconds(1.4);
            ScheduleTeleport(*this, 1.2, 1.4, 2, camp, inTheCamp);
        }
        return end && Now() > end->AddSeconds(0.2) ? std::nullopt : std::optional(Vec2(1, 0));
    });
    Tap("ShopButton");
    WaitForScene(SceneName::Shop);
    ASSERT_EQ(Logged("Portals in zone 2"), 0) << "the camp's scene came before he left";
    Wait(6);
    ASSERT_GT(Logged("Portals in zone 2"), 0) << "the camp's scene never came while he was away";
    Tap("WorldButton");
    WaitForScene(SceneName::World);
    const std::size_t before = ReceivedReports(*this).size();
    const double start = GetEngine().Clock().Time();
    std::optional<double> firstTold;
    Steer("a walk in the camp", [&]() -> std::optional<Vec2> {
        const double now = GetEngine().Clock().Time();
        if (!firstTold && ReceivedReports(*this).size() > before)
            firstTold = now - start;
        return now - start < 1.6 ? std::optional(Vec2(0, 1)) : std::nullopt;
    });
    ASSERT_TRUE(firstTold) << "the walk in the camp went untold";
    EXPECT_LT(*firstTold, 0.3) << "the first report of the walk waited";
    const auto reports = ReceivedReports(*this);
    for (std::size_t i = before; i < reports.size(); ++i)
        EXPECT_EQ(reports[i].first, 2) << "report " << i;
    Wait(2);
    EXPECT_THAT(ToKorvexVector(sandbox::PositionOf(server.realm, ServerHero())), IsNear(HeroPosition(), 0.01f));
}

TEST_F(Journey, TheHeroShowsThroughTheSlimeThatChasesHim) {
    needsPixels = true;
    EnterWorld();
    WaitForBannersToPass();
    Provoke();
    // It comes up to him from before his left boot and the tip of his blade, as the camera looks, and hides a little
    // of him between the lines of sight: he shows through it all the same.
    const SceneObject* slime = nullptr;
    for (const Ref<WorldObjectView>& view : GetEngine().Scenes().FindAll<WorldObjectView>())
        if (view->WorldObject()->id == firstSlime)
            slime = &view->Object();
    ASSERT_TRUE(slime);
    for (int look = 0; look < 8; ++look) {
        const HeroInSight seen = SeenOfTheHero(*this);
        ASSERT_GT(seen.pixels, 500) << "the hero is drawn";
        EXPECT_LT(seen.hidden, 0.0015f) << "look " << look;
        EXPECT_GT(HeroPixelsCoveredBy(*this, *slime), 0) << "look " << look << ": the slime lies beside or behind him";
        Wait(0.25);
    }
}

/// Of the fight under the message popup, no words of a fighter's bar nor of the hero's bar are drawn under the popup,
/// where its edge would cut them: what the popup covers gives way to it. Gives how many such words the popup covers.
int ExpectTheFightClearOfThePopup(Journey& journey, std::string_view step) {
    const Rect popup = RectOf(journey.WaitFor("MessagePopup")).ScreenRect();
    const SceneObject& fight = *journey.GetEngine().Scenes().FindObject("CombatScreen");
    int covered = 0;
    for (const VisibleWidget& widget : journey.GetEngine().Scenes().System<UiSystem>().VisibleWidgets()) {
        const SceneObject& object = widget.rect.Object();
        const Rect shared = widget.screenRect.Intersection(popup);
        if (!object.IsWithin(fight) || !object.GetComponent<Label>() || shared.Width() <= 1 || shared.Height() <= 1)
            continue;
        ++covered;
        float shown = 1;
        for (const SceneObject* at = &object; at; at = at->Parent()) {
            if (const auto* const fade = at->GetComponent<FadesUnderCards>(); fade && fade->IsEnabled())
                shown *= fade->Shown();
            if (const auto* const group = at->GetComponent<CanvasGroup>(); group && group->IsEnabled())
                shown *= group->Alpha();
        }
        EXPECT_LT(shown, 0.02f) << step << ": \"" << object.Path() << "\" shows under the popup";
    }
    return covered;
}

TEST_F(Journey, AFightGivesWayToThePopupThatTellsItsClaimFailed) {
    // On a tall phone the popup reaches down to the hero's bar over the wheel.
    windowSize = {1080, 2400};
    EnterWorld();
    Provoke();
    faults.Refuse("Combat_ConsumeCombatOutcome");
    GetPreferences().SetInt("AutoSpin", 1);
    Tap("Interact");
    WaitForText("Failed to consume combat", 200);
    Wait(0.5);
    EXPECT_GT(ExpectTheFightClearOfThePopup(*this, "the failed claim"), 0) << "the popup covers no words of the fight";
}

TEST_F(Journey, ASoloFightThatTheServerRefuses) {
    EnterWorld();
    Provoke();
    faults.ForgetReceived();
    faults.Add(soloFight, {.message = "<b>Not now."});
    Tap("Interact");
    WaitForText("Failed to start fight. <b>Not now.");
    Tap("MessagePopup/Ok");
    EXPECT_THAT(Activities(*this), ElementsAre(Fighting, None));

    faults.Refuse("Combat_ConsumeCombatOutcome");
    GetPreferences().SetInt("AutoSpin", 1);
    Tap("Interact");
    WaitForText("Failed to consume combat", 200);
    Shot("solo-claim-failed");
    ExpectTheFightClearOfThePopup(*this, "the failed claim");
    EXPECT_EQ(Navigation().CurrentScene(), SceneName::Combat);
    Tap("MessagePopup/Ok");
    WaitForScene(SceneName::World);

    State().walletState->UpdateCurrency({CurrencyBlueprint::Health, 0, Now().AddSeconds(60)});
    Tap("Interact");
    WaitForText("You have 0 hp. Rest!");
    EXPECT_EQ(faults.Count(soloFight), 2);
}

TEST_F(Journey, ASoloFightNeedsEnergyAndAsksAboutAFullBag) {
    CreateReturningHero();
    for (int i = 0; i < 25; ++i)
        controls.GiveItem(heroId, 152);
    EnterWorld();
    Provoke();
    Tap("Interact");
    WaitForText("You might end up losing items. Continue?");
    Tap("Confirmation/Cancel");
    WaitUntilGone("Confirmation");

    for (const auto currency : {CurrencyBlueprint::Energy, CurrencyBlueprint::Health})
        State().walletState->UpdateCurrency({currency, 0, Now().AddSeconds(60)});
    // The button is disabled from the next frame on.
    WaitFor("Interact").As<Button>()->Click();
    WaitForText("Not enough energy!");
    EXPECT_EQ(faults.Count(soloFight), 0);
}

TEST_F(Journey, AFightInAnUnknownEnvironmentIsClaimedUnseen) {
    EditGameData([](BlueprintCollection& data) {
        for (const auto& each : data.areas)
            Change(data.areas, each->id, [](auto& area) { area.combatScene = "Combat_Moon"; });
    });
    ExpectError("Combat_Moon");
    ExpectError("has no environment");
    EnterWorld();
    Provoke();
    Tap("Interact");
    Await("the Combat scene", [&] { return Navigation().CurrentScene() == SceneName::Combat; });
    WaitForScene(SceneName::World);

    EXPECT_EQ(Logged("TakeDamage"), 0);
    EXPECT_EQ(Logged("[CombatHash] Valid hash"), 1);
    EXPECT_EQ(ServerHero().defeated.size(), 1u);
    ExpectWalletMatchesServer(*this);
}

TEST_F(Journey, GroupFight) {
    MeetRolf(*this);
    EXPECT_THAT(TextOf("Encounter"), HasSubstr("Boss Enemy | Redhand Rolf | Level 5 | 2 Enemies"));
    EXPECT_EQ(TextOf("Encounter/Group"), "Your group | <Empty> | <Empty>");
    Shot("group-empty");
    // The enemies' pictures fill their frames, as the items' icons do, rather than stand small in the middle.
    for (const char* const path : {"Encounter/Portrait", "Encounter/Mob1/Icon", "Encounter/Mob2/Icon"}) {
        SceneObject& picture = WaitFor(path);
        const Rect drawn = RectOf(picture).ScreenRect(), frame = RectOf(*picture.Parent()).ScreenRect();
        EXPECT_GE(drawn.Width(), 0.9f * frame.Width()) << path;
    }
    // The area's banner, which comes with the popup, waits for it rather than lie dimmed under it.
    const AnnouncementView& banners = *GetEngine().Scenes().Find<AnnouncementView>();
    EXPECT_FALSE(banners.ShownRect());
    EXPECT_FALSE(Sees("New Area Discovered!"));
    Tap("Encounter/Mob1");
    WaitForText("s/atk");
    EXPECT_FALSE(Sees("<b>"));
    Shot("group-mob");
    // Under two popups as under one.
    EXPECT_FALSE(banners.ShownRect());
    Tap("MessagePopup/Ok");

    Tap("Encounter/Join");
    Tap("Encounter/Leave");
    WaitForCall("GroupFight_LeaveGroup");
    Tap("Encounter/Join");
    Wait(25);
    controls.JoinGroup(AddFriend(*this, "Ysolde"), rolf);
    WaitForText("Ysolde");
    EXPECT_EQ(TextOf("Encounter/Group"), "Your group | Maren | Ysolde");
    Shot("group-full");

    faults.Refuse(startGroupFight);
    Tap("Encounter/Fight");
    WaitForText("Error occurred: \nRefused on purpose.");
    Tap("MessagePopup/Ok");

    faults.ForgetReceived();
    Tap("Encounter/Fight");
    WaitForScene(SceneName::Combat);
    Shot("group-fight", 2);
    ExpectFightPlatesClear("as the group's fight begins");
    EXPECT_EQ(Activities(*this).back(), Fighting);
    PlayFight();

    EXPECT_EQ(Logged("[CombatHash] Valid hash"), 1);
    // The loot's cards rise from the Hero button one at a time: one still up fades for the next, not peeking out
    // under it as it sinks back.
    std::set<const SceneObject*> cards;
    std::optional<double> tracked;
    const auto now = [&] { return GetEngine().Clock().UnscaledTime(); };
    Await("the fight's analytics", [&] {
        int shown = 0;
        for (const Ref<SceneObject>& card : AllVisible("ItemVisual/Card")) {
            cards.insert(card.Get());
            const CanvasGroup* const group = card->Parent()->GetComponent<CanvasGroup>();
            shown += (!group || group->Alpha() > 0.99f) && card->LocalScale().x > 0.5f;
        }
        ExpectItemCardsOffTheJoystick();
        EXPECT_LE(shown, 1);
        if (!tracked && Tracked("group_combat_outcome") == 1)
            tracked = now();
        return tracked && now() >= *tracked + 0.5;
    });
    EXPECT_FALSE(cards.empty());
    EXPECT_EQ(Logged("[Combat] Timed out"), 0);
    EXPECT_EQ(Activities(*this).back(), None);
    EXPECT_EQ(faults.Count("GroupFight_LeaveGroup"), 0);
    EXPECT_EQ(ServerHero().defeated.size(), 1u);
    Shot("group-won", 0);
    EXPECT_FALSE(Sees("Redhand Rolf"));
    ExpectWalletMatchesServer(*this);
}

TEST_F(Journey, ASecondPressWhileTheLobbyOpensOpensNoSecondOne) {
    CreateReturningHero();
    controls.SetLevel(heroId, 10);
    controls.PlaceAt(heroId, rolf, {0, 0, -2});
    EnterWorld();
    // The second press lands before the popup is up.
    WaitFor("Interact").As<Button>()->Click();
    WaitFor("Interact").As<Button>()->Click();
    WaitFor("Encounter/Join");
    Wait(1);
    EXPECT_EQ(Popups().Count(), 1);

    Tap("Encounter/Join");
    controls.JoinGroup(AddFriend(*this, "Ysolde"), rolf);
    WaitForText("Ysolde");
    Tap("Encounter/Fight");
    PlayFight();
    EXPECT_EQ(Logged("[Combat] starting fight"), 1) << "the fight is played once";
    EXPECT_EQ(ServerHero().defeated.size(), 1u);
}

TEST_F(Journey, AnotherMemberStartsTheGroupFight) {
    MeetRolf(*this);
    Tap("Encounter/Join");

    const std::int64_t stranger = controls.AddScriptedHero("Fenn", HeroClass::Hunter, 10);
    controls.PlaceAt(stranger, cinderwing);
    controls.JoinGroup(stranger, cinderwing);
    controls.StartGroupFight(stranger, cinderwing);
    Wait(1);
    Tap("Encounter/Mob2");
    WaitForText("s/atk");

    // The first outcome is incomplete. The lobby, covered until now, closes when its turn comes.
    const std::int64_t ysolde = AddFriend(*this, "Ysolde");
    controls.JoinGroup(ysolde, rolf);
    controls.StartGroupFight(ysolde, rolf);
    server.realm.lobbies.at(rolf).outcomes.at(0).updatedEnergy->clear();
    WaitForText("Error occurred getting group fight outcome");
    EXPECT_EQ(Popups().Count(), 3);
    TapText("OK");
    Wait(0.5);
    TapText("OK");
    WaitUntilGone("Encounter");
    EXPECT_EQ(Activities(*this).back(), None);

    controls.Edit(heroId, [](sandbox::HeroRecord& hero) { hero.defeated.clear(); });
    Restart();
    Tap("Interact");
    Tap("Encounter/Join");
    WaitFor("Encounter/Leave");
    const std::int64_t tam = AddFriend(*this, "Tam");
    controls.JoinGroup(tam, rolf);
    controls.StartGroupFight(tam, rolf);
    // A server that fought otherwise: the replay is still applied, and the log says where it differed.
    ExpectError("Hash mismatch");
    server.realm.lobbies.at(rolf).outcomes.rbegin()->second.turnHash->at(0) ^= 1;
    PlayFight();
    EXPECT_EQ(Logged("[CombatHash] Valid hash"), 0);
    EXPECT_EQ(Logged("[CombatHash] Hash mismatch during turn 0"), 1);
    EXPECT_GT(Logged("[CombatHash] Combat was not correctly simulated! Hash mismatch"), 0);
    Await("the fight's analytics", [&] { return Tracked("group_combat_outcome") == 1; });
    EXPECT_EQ(faults.Count(startGroupFight), 0);
    ExpectWalletMatchesServer(*this);
}

TEST_F(Journey, TwoMembersPressFightAtOnce) {
    MeetRolf(*this);
    GetPreferences().SetInt("AutoSpin", 1);
    Tap("Encounter/Join");
    const std::int64_t ysolde = AddFriend(*this, "Ysolde");
    controls.JoinGroup(ysolde, rolf);
    WaitForText("Ysolde");

    faults.Delay(startGroupFight, 1);
    Tap("Encounter/Fight");
    WaitForCall(startGroupFight);
    controls.StartGroupFight(ysolde, rolf);
    WaitForScene(SceneName::Combat);
    EXPECT_EQ(Logged("requesting to start fight response : False"), 1);
    EXPECT_EQ(Popups().Count(), 0);
    EXPECT_EQ(Activities(*this).back(), Fighting);
    PlayFight();
    EXPECT_EQ(Logged("[CombatHash] Valid hash"), 1);
}

TEST_F(Journey, AStartThatIsNeverAnnouncedTimesOut) {
    MeetRolf(*this);
    Tap("Encounter/Join");
    WaitFor("Encounter/Leave");
    server.realm.pushed.Clear();
    Tap("Encounter/Fight");
    WaitForLog("[Combat] Timed out!");
    WaitForScene(SceneName::World);
    EXPECT_TRUE(WaitFor("Encounter/Fight").As<Button>()->IsInteractable());
    Tap("Encounter/Close");
    WaitForCall("GroupFight_LeaveGroup");
}

TEST_F(Journey, ClosingTheLobbyLeavesTheGroup) {
    MeetRolf(*this);
    Tap("Encounter/Join");
    faults.Refuse(startGroupFight);
    Tap("Encounter/Fight");
    Tap("MessagePopup/Ok");
    Tap("Encounter/Close");
    WaitForCall("GroupFight_LeaveGroup");
    Wait(0.5);
    EXPECT_EQ(Activities(*this).back(), None);

    Tap("Interact");
    faults.Delay("GroupFight_JoinGroup", 3);
    Tap("Encounter/Join");
    Tap("Encounter/Close");
    WaitForCall("GroupFight_LeaveGroup", 2);
    faults.ForgetReceived();
    Wait(12);
    EXPECT_EQ(faults.Count("GroupFight_JoinGroup"), 0);
}

TEST_F(Journey, AWanderingBossTakesItsLobbyAlong) {
    constexpr Id<WorldObjectBlueprint> goldenSlimeSpawn{70};
    constexpr Id<WorldObjectBlueprint> rolfKind{6};
    EditGameData([&](BlueprintCollection& data) {
        Change(data.worldObjectInstances, rolf, [&](auto& instance) { instance.blueprintId = goldenSlimeSpawn; });
        Change(data.dynamicSpawns, Id<DynamicSpawnBlueprint>(1), [&](auto& spawn) {
            spawn.content = {rolfKind};
            spawn.duration = 40;
            spawn.inactiveMinDuration = 4;
            spawn.inactiveMaxDuration = 5;
        });
    });
    MeetRolf(*this);
    EXPECT_THAT(TextOf("Encounter/TimeLeft"), testing::MatchesRegex("00:[0-3][0-9]"));
    Shot("group-countdown");
    WaitForText("Gone!", 40);
    WaitUntilGone("Encounter");
}

} // namespace tolvaris
