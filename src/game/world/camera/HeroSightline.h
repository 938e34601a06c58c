#pragma once

#include "engine/platform/Math.h"
#include "engine/scene/Component.h"

#include <unordered_map>
#include <vector>

namespace tolvaris {

class CameraRig;
class Shape;

/// Keeps the followed hero in sight: the models that stand between the camera and the hero, such as a house, a lamp
/// or another character, turn to glass until the hero steps out from behind them.
class HeroSightline final : public Component {
private:
    void OnLateUpdate() override;
    void OnDisabled() override;
    void GatherCandidates(const SceneObject& hero);
    void Fade(SceneObject* occluder, bool faded);

    Ref<CameraRig> cameraRig;
    /// The opacity of what stands in the way.
    float fadedAlpha = 0.35f;
    /// Shapes this far from the hero, in metres, are looked at.
    float reach = 40;
    /// Shapes larger than this across, in metres, are ground or sky and never fade.
    float largest = 16;
    /// How often, in seconds, the shapes around the hero are gathered anew.
    float gatherInterval = 1;
    SCENE_MEMBERS(HeroSightline, Component, cameraRig, fadedAlpha, reach, largest, gatherInterval)

    struct Candidate {
        Ref<Shape> shape;
        /// The model that fades as a whole, or the shape's own object.
        SceneObject* occluder = nullptr;
    };
    std::vector<Candidate> candidates;
    float untilGather = 0;
    /// What is faded now, with the colours of its shapes as they were.
    std::unordered_map<SceneObject*, std::vector<std::pair<Ref<Shape>, Color>>> faded;
};

} // namespace tolvaris
