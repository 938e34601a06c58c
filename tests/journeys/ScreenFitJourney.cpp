#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "game/fight/units/CombatUnitBarView.h"
#include "tests/journeys/Journey.h"

namespace tolvaris {
namespace {

bool IsWhollyOnScreen(Journey& journey, SceneObject& widget) {
    const Rect box = RectOf(widget).ScreenRect();
    const Vec2 screen = journey.ScreenPoint({1, 1});
    return box.min.x >= 0 && box.min.y >= 0 && box.max.x <= screen.x && box.max.y <= screen.y;
}

bool IsWhollyOnScreen(Journey& journey, std::string_view path) {
    return IsWhollyOnScreen(journey, journey.WaitFor(path));
}

TEST_F(Journey, TheFightsControlsFitWindowsFromTallPhonesToTablets) {
    struct Window {
        int width, height;
        Id<WorldObjectInstanceBlueprint> mob;
    };
    CreateReturningHero();
    // 9:16, 9:21 and 3:4, each against a slime of its own.
    for (const Window window : {Window{540, 960, firstSlime}, Window{1080, 2520, {108}}, Window{1536, 2048, {109}}}) {
        SCOPED_TRACE(fmt::format("{}x{}", window.width, window.height));
        windowSize = {window.width, window.height};
        Restart();
        // The areas' banners, from the arrival and from the walk to the slime, are no part of what the fight shows.
        // They pass before the fight starts, so that the wheel's turn is not spun by its timer while they go.
        Provoke(window.mob);
        WaitForBannersToPass();
        Tap("Interact");
        Await("the spin button to rise whole", [&] { return IsWhollyOnScreen(*this, "SpinButton"); });
        EXPECT_TRUE(WaitFor("SpinButton").RequireComponent<Button>().IsInteractable()) << "the turn is the player's";
        // It is on the screen from the start of its rise out of the wheel's hub: let the rise finish.
        Wait(0.5);
        Shot(fmt::format("fight-fits-{}x{}", window.width, window.height), 0);
        for (const char* control : {"AutoButton", "SpeedButton", "HeroHealth", "SkillGrid/Skill1", "CombatWheel/Dial"})
            EXPECT_TRUE(IsWhollyOnScreen(*this, control)) << control;
        ExpectFightersAboveControls();
        ExpectFightPlatesClear("before the first spin");

        // Wherever the wheel stops, its skills and their names are seen whole, or the names not at all.
        SceneObject& pivot = *WaitFor("CombatWheel").FindDescendant("Pivot");
        const Vec3 rest = pivot.LocalEulerAngles();
        int names = 0;
        for (int angle = 0; angle < 360; angle += 10) {
            pivot.SetLocalEulerAngles({0, 0, static_cast<float>(angle)});
            Frame();
            if (angle == 40)
                Shot(fmt::format("fight-wheel-turned-{}x{}", window.width, window.height));
            SCOPED_TRACE(fmt::format("at {} degrees", angle));
            ExpectWheelNamesWithinTheirWedges(WaitFor("CombatWheel"));
            for (const Ref<SceneObject>& icon : AllVisible("CombatWheel/Icons/Upright/Border"))
                EXPECT_TRUE(IsWhollyOnScreen(*this, *icon))
                    << icon->Parent()->Parent()->Name() << " at " << angle << " degrees";
            for (const Ref<SceneObject>& name : AllVisible("CombatWheel/Icons/Name")) {
                const auto* const label = name->GetComponent<Label>();
                if (!label || label->ShownText().empty())
                    continue;
                ++names;
                EXPECT_TRUE(IsWhollyOnScreen(*this, *name)) << label->ShownText() << " at " << angle << " degrees";
            }
        }
        EXPECT_GT(names, 18) << "names are shown";
        pivot.SetLocalEulerAngles(rest);
        Frame();
        PlayFight();
    }
}

/// With a skill's tooltip held open from the grid: it is on the screen and clear of every fighter's bar and name, of
/// the hero's body, of the currency bar, the hero's large bar, the grid and the wheel, and its letters are read. Gives
/// the scale at which it is drawn.
float ExpectTheCardLeavesTheFightInSight(Journey& journey, const std::string& shot) {
    journey.Press("SkillGrid/Skill1");
    SceneObject& card = journey.WaitFor("SkillTooltip");
    journey.Wait(0.5);
    journey.Shot(shot);
    ExpectTextReadable(card);
    const float scale = card.LocalScale().y;
    const Rect box = RectOf(card).ScreenRect();
    // With a margin along the screen's edges.
    const Vec2 screen = journey.ScreenPoint({1, 1});
    const float margin = screen.x / 100;
    EXPECT_TRUE(box.min.x >= margin && box.min.y >= margin && box.max.x <= screen.x - margin &&
                box.max.y <= screen.y - margin)
        << "on the screen, clear of its edges";
    std::vector<Ref<SceneObject>> kept = {&journey.WaitFor("TopCurrency/Bar"), &journey.WaitFor("HeroHealth"),
                                          &journey.WaitFor("CombatWheel/Dial"), &journey.WaitFor("SkillGrid")};
    const auto bars = journey.GetEngine().Scenes().FindAll<CombatUnitBarView>();
    EXPECT_GE(bars.size(), 2u) << "the fighters' bars";
    const std::string heroHealth = journey.WaitFor("HeroHealth/Amount").RequireComponent<Label>().ShownText();
    int heroes = 0;
    for (const Ref<CombatUnitBarView>& bar : bars) {
        kept.insert(kept.end(),
                    {&bar->Object(), bar->Object().FindDescendant("HealthText"), bar->Object().FindDescendant("Body")});
        // The hero's own body, under the bar that the HUD's large bar repeats.
        if (bar->Object().FindDescendant("HealthText")->RequireComponent<Label>().ShownText().ends_with(heroHealth)) {
            kept.push_back(bar->Object().FindDescendant("Body"));
            ++heroes;
        }
    }
    EXPECT_EQ(heroes, 1) << "the hero's bar";
    for (const Ref<SceneObject>& widget : kept) {
        const Rect shared = box.Intersection(RectOf(*widget).ScreenRect());
        EXPECT_FALSE(shared.Width() > 1 && shared.Height() > 1)
            << "the card covers " << widget->Parent()->Name() << "/" << widget->Name();
    }
    journey.Lift();
    journey.WaitUntilGone("SkillTooltip");
    return scale;
}

TEST_F(Journey, ASkillsTooltipLeavesTheFightersBarsAndTheWheelInSight) {
    constexpr Id<WorldObjectInstanceBlueprint> pim{103};
    struct Window {
        int width, height;
        Id<WorldObjectInstanceBlueprint> mob;
    };
    CreateReturningHero();
    const std::int64_t rook = controls.AddScriptedHero("Rook", HeroClass::Mage, 2);
    for (const Window window : {Window{540, 960, firstSlime}, Window{1080, 2520, {108}}, Window{1536, 2048, {109}}}) {
        SCOPED_TRACE(fmt::format("{}x{}", window.width, window.height));
        windowSize = {window.width, window.height};
        // Whatever the last duel left.
        controls.SetCurrency(heroId, CurrencyBlueprint::Health, 130);
        Restart();
        GetPreferences().SetInt("AutoSpin", 0);
        Provoke(window.mob);
        Tap("Interact");
        Await("the spin button", [&] { return CanTap("SpinButton"); });
        const float alone =
            ExpectTheCardLeavesTheFightInSight(*this, fmt::format("skill-tooltip-{}x{}", window.width, window.height));
        PlayFight();

        // A duel, whose bars carry the fighters' names above their numbers.
        controls.PlaceAt(heroId, pim, {-6, 0, -3});
        controls.PlaceAt(rook, pim, {-5, 0, -3});
        Restart();
        Tap("Interact");
        Await("the stats", [&] { return WaitFor("Inspect/Fight").RequireComponent<Button>().IsInteractable(); });
        Tap("Inspect/Fight");
        Await("the spin button", [&] { return CanTap("SpinButton"); });
        // Where two fighters' names stand across the top, on a small phone as on a tablet, the card is drawn as large
        // as against a mob: it stands beside them rather than shrink.
        const float inDuel = ExpectTheCardLeavesTheFightInSight(
            *this, fmt::format("duel-skill-tooltip-{}x{}", window.width, window.height));
        EXPECT_GE(inDuel, alone - 0.01f) << "the card shrinks in a duel";
        Tap("AutoButton");
        WaitForText("After a tough battle, you", 120);
        TapText("OK");
        WaitForScene(SceneName::World);
    }
}

} // namespace
} // namespace tolvaris
