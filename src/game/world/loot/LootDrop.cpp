/*
 * Runs the whole life of a pickup as one coroutine: jump, glow, flight and a short fade, after
 * which the object destroys itself. Before the jump it searches the ground for a landing spot and
 * publishes it in landingSpot, which pickups under the same parent read when they search for
 * theirs. ScreenRect can be asked at any time in between and measures what is visible at that
 * moment. The steps up to the arrival must add up to TotalDuration, since callers time other
 * things by it.
 */
#include "game/world/loot/LootDrop.h"

#include "core/Arithmetic.h"
#include "core/Random.h"
#include "core/Waits.h"
#include "engine/anim/Tweens.h"
#include "engine/nav/Physics.h"
#include "engine/render/Camera.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/SceneManager.h"

#include <algorithm>
#include <cmath>

namespace tolvaris {
namespace {

constexpr float heightAboveGround = 0.2f;
constexpr float wastedRise = 2;
/// Lets the trail and the particles fade before the pickup is destroyed.
constexpr float lingerSeconds = 0.5f;

/// A random point inside the unit sphere, seen from above.
Vec3 RandomSpread() {
    // Points of the cube that fall outside the unit sphere are thrown away, which keeps about half
    // of them. Dropping the height afterwards makes spots near the centre more likely than spots
    // at the rim.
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
    // The pickup is moved before the trail is cleared; the other way round, the trail could draw a
    // streak from the old position to the start.
    Object().SetPosition(flight.startPosition);
    trailRenderer->Clear();
    visualRoot->SetLocalScale(1);
    for (const Ref<ParticleSystem>& effect : followEffects)
        effect->Play();

    SpawnEffect(startEffect);
    // The search has to finish before landingSpot is set, and landingSpot is set before the jump,
    // so that a pickup starting while this one is still in the air already avoids its spot.
    const Vec3 spot = FindJumpTarget(flight.landPosition) + Axis::up * heightAboveGround;
    landingSpot = spot;
    const float duration = jumpDuration + Random::Range(0, flight.extraDuration);
    co_await TweenJump(this, spot, jumpHeight, duration).SetEase(Ease::Linear);

    SpawnEffect(landEffect);
    co_await FadeBeams(lineWidth);
    co_await Delay(stayDuration);
    co_await FadeBeams(0);

    // Evaluated anew each frame, so the pickup follows a hero who walks on. A wasted one heads for
    // a fixed point above its spot instead.
    const auto destination = [&] {
        return flight.wasted ? spot + Axis::up * wastedRise : flight.target->Position() + Axis::up * targetHeightOffset;
    };
    // Shrinking takes up the second half of the flight: with 0.4 seconds, it waits 0.2 and then
    // shrinks for 0.2.
    TweenScale(visualRoot, 0, flyBackDuration / 2).SetDelay(flyBackDuration / 2);
    // The time is advanced before the move, so the last pass is the one in which elapsed exceeds
    // flyBackDuration and the flight is complete.
    for (float elapsed = 0; elapsed <= flyBackDuration;) {
        elapsed += DeltaTime();
        Object().SetPosition(Lerp(spot, destination(), Fraction(elapsed, flyBackDuration)));
        co_await NextFrame();
    }

    // Hung on the target with its world pose kept, the effect appears where the pickup arrived and
    // then moves along with the hero.
    if (const Ref<SceneObject> arrival = SpawnEffect(endEffect))
        arrival->SetParent(flight.target, KeepPose::World);
    if (flight.wasted)
        SpawnEffect(wastedEffect);
    for (const Ref<ParticleSystem>& effect : followEffects)
        effect->Stop();

    // The fading trail and particles keep following the destination, otherwise they would stay
    // behind a moving hero.
    for (float elapsed = 0; elapsed < lingerSeconds; elapsed += DeltaTime()) {
        Object().SetPosition(destination());
        co_await NextFrame();
    }
    Object().Destroy();
}

std::optional<Rect> LootDrop::ScreenRect(const Camera& camera) const {
    std::optional<Rect> drawn;
    const Vec3 right = camera.Object().Right(), up = camera.Object().Up();
    // A ball of `radius` around `world`, as the camera sees it from the front.
    const auto add = [&](Vec3 world, float radius) {
        for (const Vec3& corner : {world - (right + up) * radius, world + (right + up) * radius,
                                   world + (right - up) * radius, world - (right - up) * radius})
            if (const Vec3 at = camera.WorldToScreenPoint(corner); at.z > 0) {
                // Corners behind the camera are skipped, as their projection means nothing. Each
                // one in front widens the rectangle, and the first starts it as a single point.
                const Rect point{Vec2(at), Vec2(at)};
                drawn = drawn ? Rect{glm::min(drawn->min, point.min), glm::max(drawn->max, point.max)} : point;
            }
    };
    // Shrinking into the hero, it is all but gone: what is left of it is lost in him and covers no name.
    if (visualRoot->LocalScale().x >= shrunkScale)
        for (const Ref<MeshRenderer>& shape : visualRoot->GetComponentsInChildren<MeshRenderer>())
            if (!dynamic_cast<const SpriteRenderer*>(shape.Get()) && shape->Object().IsActiveInHierarchy())
                if (const std::optional<BoundingSphere> bounds = shape->WorldBounds(); bounds && bounds->radius > 0)
                    add(bounds->center, bounds->radius);
    // Beams have width 0 except around the time on the ground, so they add nothing during the jump
    // and the flight.
    for (const Ref<LineRenderer>& beam : lineRenderers)
        if (beam->Width() > 0 && beam->Object().IsActiveInHierarchy())
            for (const Vec3& point : beam->Positions())
                add(beam->Object().TransformPoint(point), beam->Width() / 2);
    return drawn;
}

// All beams fade at the same time and one delay covers them. It also runs when there are no beams,
// which keeps the sequence in step with TotalDuration.
Task<> LootDrop::FadeBeams(float width) {
    for (const Ref<LineRenderer>& beam : lineRenderers)
        TweenFloat(
            beam, beam->Width(), width, lineFadeDuration, [beam](float value) { beam->SetWidth(value); }, "width");
    return Delay(lineFadeDuration);
}

Vec3 LootDrop::FindJumpTarget(Vec3 around) const {
    constexpr int tries = 40;
    constexpr float rayStartHeight = 10;
    constexpr float rayLength = 40;

    // Where the other pickups lie or are about to land: a stack dropped at once would otherwise heap on one spot.
    std::vector<Vec3> taken;
    if (const SceneObject* const parent = Object().Parent())
        for (const Ref<SceneObject>& sibling : parent->Children())
            if (const LootDrop* const other = sibling->GetComponent<LootDrop>(); other && other != this)
                if (const auto spot = other->landingSpot)
                    taken.push_back(*spot);
    const auto clearance = [&](Vec3 point) {
        // With no other pickups around, the clearance is the largest float, so the first hit at an
        // accepted height is taken at once.
        float closest = std::numeric_limits<float>::max();
        for (const Vec3& spot : taken)
            closest = std::min(closest, glm::length(Vec2(spot.x - point.x, spot.z - point.z)));
        return closest;
    };
    // The ground around grows with the pickups already lying there, so that each finds room of its own.
    const auto nearby = std::ranges::count_if(taken, [&](Vec3 spot) {
        return glm::length(Vec2(spot.x - around.x, spot.z - around.z)) < spreadRange + landingGap;
    });
    // With the default spreadRange of 2, ten pickups nearby give 0.85 * 0.7 * sqrt(11), about
    // 1.97, and the range stays 2. With 24 nearby it grows to 2.975.
    const float range = std::max(spreadRange, roomShare * landingGap * std::sqrt(static_cast<float>(nearby + 1)));

    const Physics& physics = Scenes().System<Physics>();
    // Used as it is, at the height of around, if none of the rays hits ground.
    Vec3 best = around + RandomSpread() * range;
    // A spot at an accepted height comes before any other; among them, the one farthest from the other pickups.
    bool bestIsLevel = false;
    float bestRise = std::numeric_limits<float>::max(), bestClearance = -1;
    for (int i = 0; i < tries; ++i) {
        const Vec3 origin = around + RandomSpread() * range + Axis::up * rayStartHeight;
        const auto hit = physics.Raycast({origin, -Axis::up}, rayLength, groundLayers);
        if (!hit)
            continue;
        const float rise = hit->point.y - around.y;
        // Lower ground is tolerated twice as far as higher ground: with maxHeightOffset 1, a rise
        // of -1.5 is accepted and one of 1 is not.
        const bool level = rise < maxHeightOffset && rise > -2 * maxHeightOffset;
        const float room = clearance(hit->point);
        if (level && room >= landingGap)
            return hit->point;
        // A level hit replaces an uneven one, and then just a level hit with more room can replace
        // it. Until a level hit turns up, the smallest height difference wins: a rise of 3 gives
        // way to 1.5, and that to any level hit.
        if (level ? !bestIsLevel || room > bestClearance : !bestIsLevel && std::abs(rise) < bestRise) {
            bestIsLevel = level;
            bestRise = std::abs(rise);
            bestClearance = room;
            best = hit->point;
        }
    }
    return best;
}

// The effect is placed under the pickup's parent, not under the pickup, so that it can play on
// after the pickup is destroyed.
Ref<SceneObject> LootDrop::SpawnEffect(const Template<>& effect) const {
    if (!effect || IsDestroyed())
        return nullptr;
    const Ref<SceneObject> instance = Instantiate(effect, Object().Parent());
    instance->SetPosition(Object().Position());
    return instance;
}

} // namespace tolvaris
