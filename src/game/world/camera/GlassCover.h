#pragma once

#include "engine/platform/Math.h"
#include "game/world/camera/SightlineCandidates.h"

#include <cstddef>
#include <span>
#include <unordered_map>

namespace tolvaris {

class Camera;
class MeshBoxes;

/// The opacity of the glass that what stands in the hero's way turns to: a house is a faint pane, and glass that covers
/// much of the screen fades further, so that so wide a pane does not lie over the screen as a pale slab, however faint
/// each of its parts is.
class GlassCover {
public:
    /// The opacity of what stands in the way: of scenery, and of one whose parts reach `largeReach` or more from its
    /// origin, in metres, such as a house. Glass that covers more than `wideCover` squares of the hero's
    /// drawn height fades further, down to `faintestAlpha` where it covers `widestCover`.
    struct Settings {
        float fadedAlpha, fadedLargeAlpha, largeReach;
        float wideCover, widestCover, faintestAlpha;
    };

    /// Whether a model fades as someone rather than as scenery: a hero, a mob, a quest giver or a trader is someone,
    /// and a herb, a fishing spot or a sign is scenery, however it moves.
    static bool FadesAsCharacter(const SceneObject& model);
    /// How much of the screen the shapes cover, in squares of the drawn height of a hero standing at `feet`: the
    /// rectangle around what the camera draws of their boxes, as far as it lies on the screen.
    static float CoverOf(const Camera& camera, std::span<const SightlineCandidates::Candidate> shapes, MeshBoxes& boxes,
                         Vec3 feet);

    /// The opacity of the glass that the occluder at `index` among the candidates' occluders turns to, as found since
    /// the opacities were last forgotten.
    float AlphaOf(const SightlineCandidates& candidates, std::size_t index, const Camera& camera, MeshBoxes& boxes,
                  Vec3 feet, const Settings& settings);
    /// Forgets the opacities found: the camera, the hero or what is gathered has moved.
    void Forget() { alphas.clear(); }

private:
    std::unordered_map<std::size_t, float> alphas;
};

} // namespace tolvaris
