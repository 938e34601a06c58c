#include "game/world/camera/HeroSightline.h"

#include "engine/render/Camera.h"
#include "engine/render/RenderGroup.h"
#include "engine/render/Shape.h"
#include "engine/scene/SceneManager.h"
#include "game/world/camera/CameraRig.h"

#include <unordered_set>

namespace tolvaris {
namespace {

/// Where the camera looks at the hero: the feet, the middle and the head.
constexpr float sightHeights[] = {0.4f, 1.1f, 1.9f};
/// A shape's bounding sphere is larger than the shape; this much of it counts as in the way.
constexpr float solidShare = 0.75f;

float DistanceToSegment(Vec3 point, Vec3 from, Vec3 to) {
    const Vec3 along = to - from;
    const float lengthSq = glm::dot(along, along);
    const float t = lengthSq > 0 ? glm::clamp(glm::dot(point - from, along) / lengthSq, 0.0f, 1.0f) : 0;
    return glm::distance(point, from + t * along);
}

} // namespace

void HeroSightline::OnLateUpdate() {
    SceneObject* const hero = cameraRig->FollowTransform();
    if (!hero || !hero->IsActiveInHierarchy()) {
        for (auto& [occluder, shapes] : faded)
            Fade(occluder, false);
        return;
    }
    if ((untilGather -= UnscaledDeltaTime()) <= 0) {
        untilGather = gatherInterval;
        GatherCandidates(*hero);
    }

    // The camera is placed in its own late update, which may come after this one: a frame late is not seen.
    const Vec3 eye = cameraRig->TargetCamera().Object().Position();
    const Vec3 feet = hero->Position();
    std::unordered_set<SceneObject*> inTheWay;
    for (const Candidate& candidate : candidates) {
        if (candidate.shape->IsDestroyed() || inTheWay.contains(candidate.occluder) ||
            !candidate.shape->Object().IsActiveInHierarchy())
            continue;
        const auto bounds = candidate.shape->WorldBounds();
        if (!bounds || bounds->radius <= 0)
            continue;
        for (const float height : sightHeights)
            if (DistanceToSegment(bounds->center, eye, feet + Axis::up * height) < bounds->radius * solidShare) {
                inTheWay.insert(candidate.occluder);
                break;
            }
    }
    std::vector<SceneObject*> clear;
    for (const auto& [occluder, shapes] : faded)
        if (!inTheWay.contains(occluder))
            clear.push_back(occluder);
    for (SceneObject* const occluder : clear)
        Fade(occluder, false);
    for (SceneObject* const occluder : inTheWay)
        Fade(occluder, true);
}

void HeroSightline::OnDisabled() {
    while (!faded.empty())
        Fade(faded.begin()->first, false);
    candidates.clear();
}

void HeroSightline::GatherCandidates(const SceneObject& hero) {
    candidates.clear();
    const Vec3 centre = hero.Position();
    for (const Ref<Shape>& shape : Scenes().FindAll<Shape>()) {
        SceneObject& object = shape->Object();
        if (object.IsWithin(hero) || object.IsWithin(cameraRig->Object()))
            continue;
        const auto bounds = shape->WorldBounds();
        if (!bounds || bounds->radius <= 0 || 2 * bounds->radius > largest ||
            glm::distance(bounds->center, centre) > reach + bounds->radius)
            continue;
        SceneObject* const model = [&]() -> SceneObject* {
            const auto* const group = object.GetComponentInParent<Model>();
            return group ? &group->Object() : &object;
        }();
        candidates.push_back({shape, model});
    }
}

void HeroSightline::Fade(SceneObject* occluder, bool fade) {
    if (fade == faded.contains(occluder))
        return;
    if (!fade) {
        for (const auto& [shape, color] : faded[occluder])
            if (!shape->IsDestroyed())
                shape->SetColor(color);
        faded.erase(occluder);
        return;
    }
    auto& shapes = faded[occluder];
    for (const Candidate& candidate : candidates)
        if (candidate.occluder == occluder && !candidate.shape->IsDestroyed()) {
            const Color color = candidate.shape->GetColor();
            shapes.emplace_back(candidate.shape, color);
            candidate.shape->SetColor(color.WithAlpha(color.a * fadedAlpha));
        }
}

} // namespace tolvaris
