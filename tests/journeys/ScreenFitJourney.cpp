#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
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
        Provoke(window.mob);
        Tap("Interact");
        Await("the spin button to rise whole", [&] { return IsWhollyOnScreen(*this, "SpinButton"); });
        Shot(fmt::format("fight-fits-{}x{}", window.width, window.height));
        for (const char* control : {"AutoButton", "SpeedButton", "HeroHealth", "SkillGrid/Skill1", "CombatWheel/Dial"})
            EXPECT_TRUE(IsWhollyOnScreen(*this, control)) << control;
        ExpectFightersAboveControls();

        // Wherever the wheel stops, its skills and their names are seen whole, or the names not at all.
        SceneObject& pivot = *WaitFor("CombatWheel").FindDescendant("Pivot");
        const Vec3 rest = pivot.LocalEulerAngles();
        int names = 0;
        for (int angle = 0; angle < 360; angle += 10) {
            pivot.SetLocalEulerAngles({0, 0, static_cast<float>(angle)});
            Frame();
            if (angle == 40)
                Shot(fmt::format("fight-wheel-turned-{}x{}", window.width, window.height));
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

} // namespace
} // namespace tolvaris
