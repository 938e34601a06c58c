#include "domain/Blueprints.h"
#include "domain/provider/BlueprintProvider.h"
#include "engine/render/Camera.h"
#include "engine/ui/RectTransform.h"
#include "game/fight/units/CombatUnitView.h"
#include "tests/journeys/Journey.h"

namespace tolvaris {
namespace {

constexpr double longestFight = 400;

} // namespace

void Journey::Provoke(Id<WorldObjectInstanceBlueprint> mob) {
    const Vector3f home = State().blueprintProvider->Get(mob)->position;
    WalkTo({home.x, home.y, home.z}, 1.5f);
    Await("a mob to give chase", [this] { return Visible("Chasers") && CanTap("Interact"); });
}

void Journey::PlayFight() {
    WaitForScene(SceneName::Combat);
    for (double waited = 0; Navigation().CurrentScene() == SceneName::Combat && waited < longestFight; waited += 0.2) {
        if (CanTap("SpinButton"))
            TapAt(RectOf(*Visible("SpinButton")).ScreenRect().Center());
        Wait(0.2);
    }
    WaitForScene(SceneName::World);
}

void Journey::WinFight(Id<WorldObjectInstanceBlueprint> mob) {
    Provoke(mob);
    const DateTime start = Now();
    Tap("Interact");
    PlayFight();
    const auto isThisVictory = [&](const auto& entry) {
        return entry.worldObjectId == mob && entry.timestamp >= start;
    };
    if (std::ranges::none_of(ServerHero().defeated, isThisVictory))
        Fail(fmt::format("The hero did not defeat mob {}", mob.value));
}

void Journey::ExpectFightersAboveControls() {
    const float controlsTop = RectOf(WaitFor("HeroHealth")).ScreenRect().max.y;
    const Camera& camera = *Camera::Main(GetEngine().Scenes());
    for (const Ref<CombatUnitView>& fighter : GetEngine().Scenes().FindAll<CombatUnitView>()) {
        const Vec3 feet = camera.WorldToScreenPoint(fighter->Object().Position());
        EXPECT_GT(feet.y, controlsTop) << fighter->Object().Name();
        EXPECT_LT(feet.y, ScreenPoint({1, 1}).y * 0.85f) << fighter->Object().Name() << " under the top bar";
    }
}

} // namespace tolvaris
