/*
 * Flies a missile along a curve, leaving one effect at the start and one at the hit. Each frame
 * DoSequence places the object and derives its facing from the step just made.
 */
#include "game/fight/effects/CombatProjectileView.h"

#include "core/Random.h"
#include "core/Waits.h"

namespace tolvaris {
namespace {

// Puts the first position away from the start, which gives a direction to face: with a duration of
// 0.5 the flight begins at a share of 0.2.
constexpr float headStart = 0.1f;

Vec3 RandomPointInUnitSphere() {
    while (true) {
        const Vec3 point{Random::Range(-1, 1), Random::Range(-1, 1), Random::Range(-1, 1)};
        if (glm::dot(point, point) <= 1)
            return point;
    }
}

} // namespace

Task<> CombatProjectileView::DoSequence(Vec3 from, Vec3 to) {
    SetActive(true);
    // Tilts the arc at random, by at most 30 degrees, since the upward part is twice the sphere's
    // radius.
    const Vec3 up = Normalized(Axis::up * 2.0f + RandomPointInUnitSphere());
    float time = headStart;
    Vec3 direction{0};
    const auto place = [&](Vec3 previous) {
        const float share = time < duration ? time / duration : 1;
        const Vec3 position = Lerp(from, to, share) + up * (heightCurve.Evaluate(share) * heightScale);
        direction = Normalized(position - previous);
        Object().SetPosition(position);
        Object().SetRotation(LookRotation(direction, up));
    };

    place(from);
    LeaveEffect(startEffectTemplate, Object().Position(), Object().Rotation());
    while (time < duration) {
        time += DeltaTime();
        place(Object().Position());
        co_await NextFrame();
    }
    LeaveEffect(hitEffectTemplate, to, LookRotation(direction));
    SetActive(false);
}

void CombatProjectileView::LeaveEffect(const Template<>& effect, Vec3 position, Quat rotation) const {
    if (!effect)
        return;
    const Ref<SceneObject> copy = Instantiate(effect);
    copy->SetPosition(position);
    copy->SetRotation(rotation);
}

} // namespace tolvaris
