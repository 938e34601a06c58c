/*
 * Measures how much of the screen an occluder's boxes cover and turns that into the opacity of its
 * glass. AlphaOf calls CoverOf the first time an index is asked for, then answers from a map until
 * Forget empties it. The keys are places in the candidates' occluder list, so they hold only for
 * the gathering they were made in. FadesAsCharacter uses none of this and reads only the model.
 */
#include "game/world/camera/GlassCover.h"

#include "engine/render/Camera.h"
#include "engine/render/Shape.h"
#include "game/world/IInteractable.h"
#include "game/world/camera/MeshBoxes.h"
#include "game/world/camera/SightLines.h"

#include <array>
#include <limits>

namespace tolvaris {

bool GlassCover::FadesAsCharacter(const SceneObject& model) {
    const auto* const owner = model.GetComponentInParent<IInteractable>();
    if (!owner)
        return false;
    switch (owner->ContentType()) {
    case WorldObjectContentType::Player:
    case WorldObjectContentType::EnemyEncounter:
    case WorldObjectContentType::QuestGiver:
    case WorldObjectContentType::Vendor: return true;
    default: return false;
    }
}

float GlassCover::CoverOf(const Camera& camera, std::span<const SightlineCandidates::Candidate> shapes,
                          MeshBoxes& boxes, Vec3 feet) {
    // Every corner is put on the screen with what that takes of the camera read once.
    const ScreenProjection projection = camera.Projection();
    const float heroHeight = glm::distance(Vec2(projection.ToScreen(feet)),
                                           Vec2(projection.ToScreen(feet + Axis::up * SightLines::headHeight)));
    // Below one pixel the division by the squared height would give huge covers.
    if (heroHeight < 1)
        return 0;
    // Only what lies beyond the near plane is drawn: a box that reaches nearer covers what its cut there covers, which
    // grows and shrinks smoothly as the camera swings past it.
    const float nearest = camera.NearClip();
    // Starts inside out, so the first point taken sets both corners; if none is taken, the size
    // below comes out as zero.
    Vec2 lowest(std::numeric_limits<float>::infinity()), highest = -lowest;
    const auto take = [&](Vec3 onScreen) {
        lowest = glm::min(lowest, Vec2(onScreen));
        highest = glm::max(highest, Vec2(onScreen));
    };
    for (const SightlineCandidates::Candidate& candidate : shapes) {
        const Shape& shape = *candidate.shape;
        if (shape.IsDestroyed() || !shape.Object().IsActiveInHierarchy())
            continue;
        const MeshBoxes::Box* const box = boxes.BoxOf(shape);
        if (!box)
            continue;
        const Mat4 toWorld = shape.MeshToWorld();
        std::array<Vec3, 8> corners, onScreen;
        bool allBeyond = true;
        for (int corner = 0; corner < 8; ++corner) {
            corners[corner] = Vec3(toWorld * Vec4(box->Corner(corner), 1));
            onScreen[corner] = projection.ToScreen(corners[corner]);
            if (onScreen[corner].z >= nearest)
                take(onScreen[corner]);
            else
                allBeyond = false;
        }
        if (allBeyond)
            continue;
        // Each edge that runs from beyond the plane to nearer than it is cut where it crosses the plane.
        for (int from = 0; from < 8; ++from)
            for (const int along : {1, 2, 4})
                if (const int to = from | along;
                    to != from && (onScreen[from].z >= nearest) != (onScreen[to].z >= nearest)) {
                    // The ends lie on different sides of the plane, so the divisor is never zero.
                    // With the plane at 0.3 and ends at 0.1 and 0.5, the share is 0.5.
                    const float share = (nearest - onScreen[from].z) / (onScreen[to].z - onScreen[from].z);
                    // The cut is found in the world and then projected, since screen positions do
                    // not change evenly with depth.
                    take(projection.ToScreen(corners[from] + (corners[to] - corners[from]) * share));
                }
    }
    // A rectangle wholly off the screen gives a negative side, held at zero so that two of them
    // cannot multiply into a cover.
    const Vec2 size = glm::max(glm::min(highest, projection.PixelSize()) - glm::max(lowest, Vec2(0)), Vec2(0));
    // A hero 200 pixels high and a rectangle of 800 by 400 give 8.
    return size.x * size.y / (heroHeight * heroHeight);
}

float GlassCover::AlphaOf(const SightlineCandidates& candidates, std::size_t index, const Camera& camera,
                          MeshBoxes& boxes, Vec3 feet, const Settings& settings) {
    // Only the index is the key: a later call with another camera, feet or settings gets the first
    // answer until Forget.
    const auto [entry, isNew] = alphas.try_emplace(index);
    if (isNew) {
        const SightlineCandidates::Occluder& occluder = candidates.Occluders()[index];
        const float usual = occluder.reach >= settings.largeReach ? settings.fadedLargeAlpha : settings.fadedAlpha;
        const float cover = CoverOf(camera, candidates.Of(occluder), boxes, feet);
        // Where both limits are equal, the first two cases take every cover and nothing is divided
        // by zero. Between 4 and 9, a cover of 6.5 gives 0.5.
        const float wide = cover <= settings.wideCover ? 0
                           : cover >= settings.widestCover
                               ? 1
                               : (cover - settings.wideCover) / (settings.widestCover - settings.wideCover);
        // The smaller of the two keeps wide glass from turning more opaque than usual. From 0.35
        // towards 0.06, halfway is 0.205.
        entry->second = Lerp(usual, std::min(usual, settings.faintestAlpha), wide);
    }
    return entry->second;
}

} // namespace tolvaris
