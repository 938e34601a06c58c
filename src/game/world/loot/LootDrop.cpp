#include "game/world/loot/LootDrop.h"

#include "core/Arithmetic.h"
#include "core/Random.h"
#include "core/Waits.h"
#include "engine/anim/Tweens.h"
#include "engine/nav/Physics.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/scene/SceneManager.h"

namespace tolvaris {
namespace {

constexpr float heightAboveGround = 0.2f;
constexpr float wastedRise = 2;
/// Lets the trail and the particles fade before the pickup is destroyed.
constexpr float lingerSeconds = 0.5f;

/// A random point inside the unit sphere, seen from above.
Vec3 RandomSpread() {
    for (;;) {
        const Vec3 point{Random::Range(-1, 1), Random::Range(-1, 1), Random::Range(-1, 1)};
        if (glm::dot(point, point) <= 1)
            return {point.x, 0, point.z};
    }
}

} // namespace

Task<> LootDrop::PerformSequence(Flight flight) {
    for (const Ref<LineRenderer>& beam : lineRenderers)
        beam->SetWidth(0);
    Object().SetPosition(flight.startPosition);
    trailRenderer->Clear();
    visualRoot->SetLocalScale(1);
    for (const Ref<ParticleSystem>& effect : followEffects)
        effect->Play();

    SpawnEffect(startEffect);
    const Vec3 spot = FindJumpTarget(flight.landPosition) + Axis::up * heightAboveGround;
    const float duration = jumpDuration + Random::Range(0, flight.extraDuration);
    co_await TweenJump(this, spot, jumpHeight, duration).SetEase(Ease::Linear);

    SpawnEffect(landEffect);
    co_await FadeBeams(lineWidth);
    co_await Delay(stayDuration);
    co_await FadeBeams(0);

    const auto destination = [&] {
        return flight.wasted ? spot + Axis::up * wastedRise : flight.target->Position() + Axis::up * targetHeightOffset;
    };
    TweenScale(visualRoot, 0, flyBackDuration / 2).SetDelay(flyBackDuration / 2);
    for (float elapsed = 0; elapsed <= flyBackDuration;) {
        elapsed += DeltaTime();
        Object().SetPosition(Lerp(spot, destination(), Fraction(elapsed, flyBackDuration)));
        co_await NextFrame();
    }

    if (const Ref<SceneObject> arrival = SpawnEffect(endEffect))
        arrival->SetParent(flight.target, KeepPose::World);
    if (flight.wasted)
        SpawnEffect(wastedEffect);
    for (const Ref<ParticleSystem>& effect : followEffects)
        effect->Stop();

    for (float elapsed = 0; elapsed < lingerSeconds; elapsed += DeltaTime()) {
        Object().SetPosition(destination());
        co_await NextFrame();
    }
    Object().Destroy();
}

Task<> LootDrop::FadeBeams(float width) {
    for (const Ref<LineRenderer>& beam : lineRenderers)
        TweenFloat(
            beam, beam->Width(), width, lineFadeDuration, [beam](float value) { beam->SetWidth(value); }, "width");
    return Delay(lineFadeDuration);
}

Vec3 LootDrop::FindJumpTarget(Vec3 around) const {
    constexpr int tries = 15;
    constexpr float rayStartHeight = 10;
    constexpr float rayLength = 40;

    const Physics& physics = Scenes().System<Physics>();
    Vec3 best = around + RandomSpread() * spreadRange;
    float bestDifference = std::numeric_limits<float>::max();
    for (int i = 0; i < tries; ++i) {
        const Vec3 origin = around + RandomSpread() * spreadRange + Axis::up * rayStartHeight;
        const auto hit = physics.Raycast({origin, -Axis::up}, rayLength, groundLayers);
        if (!hit)
            continue;
        const float rise = hit->point.y - around.y;
        if (rise < maxHeightOffset && rise > -2 * maxHeightOffset)
            return hit->point;
        if (std::abs(rise) < bestDifference) {
            bestDifference = std::abs(rise);
            best = hit->point;
        }
    }
    return best;
}

Ref<SceneObject> LootDrop::SpawnEffect(const Template<>& effect) const {
    if (!effect || IsDestroyed())
        return nullptr;
    const Ref<SceneObject> instance = Instantiate(effect, Object().Parent());
    instance->SetPosition(Object().Position());
    return instance;
}

} // namespace tolvaris
