#pragma once

#include "engine/platform/Math.h"
#include "engine/scene/Component.h"

#include <memory>
#include <unordered_map>
#include <vector>

namespace tolvaris {

class CameraRig;
class Mesh;
class MeshRenderer;
class Scatter;
class Shape;

/// Keeps the followed hero in sight: the models that stand between the camera and the hero, such as a house, a lamp,
/// another character or a strewn tree, turn to glass until the hero steps out from behind them, and the hero is drawn
/// whole over that glass, never faded himself.
class HeroSightline final : public Component {
private:
    void OnLateUpdate() override;
    void OnDisabled() override;
    void GatherCandidates(const SceneObject& hero);
    static bool HidesHero(Vec3 centre, float radius, Vec3 eye, Vec3 feet);
    /// Whether a line of sight crosses the box around the shape's mesh.
    bool BoxHidesHero(const Shape& shape, Vec3 eye, Vec3 feet);
    void Fade(SceneObject* occluder, bool faded);
    /// Draws the hero's solid meshes again over the glass while anything is faded; `anew` looks for them again.
    void ShowHeroThrough(const SceneObject* hero, bool show, bool anew = false);

    Ref<CameraRig> cameraRig;
    /// The opacity of what stands in the way.
    float fadedAlpha = 0.35f;
    /// Shapes this far from the hero, in metres, are looked at.
    float reach = 40;
    /// Shapes larger than this across, in metres, are ground or sky and never fade.
    float largest = 16;
    /// Strewn copies smaller than this across, in metres, such as grass and flowers, never fade.
    float smallest = 1.5f;
    /// How often, in seconds, the shapes around the hero are gathered anew.
    float gatherInterval = 1;
    SCENE_MEMBERS(HeroSightline, Component, cameraRig, fadedAlpha, reach, largest, smallest, gatherInterval)

    struct Candidate {
        Ref<Shape> shape;
        /// The model that fades as a whole, or the shape's own object. Held, so that no other object takes its address.
        Ref<SceneObject> occluder;
    };
    /// Grouped by occluder.
    std::vector<Candidate> candidates;
    /// The candidates of one occluder, which are looked at only when the occluder stands near the line of sight.
    struct Occluder {
        Ref<SceneObject> object;
        /// How far its shapes reached from its origin when they were gathered, at scale 1.
        float reach = 0;
        std::size_t count = 0;
        std::size_t begin = 0;
        std::size_t end = 0;
    };
    std::vector<Occluder> occluders;
    struct StrewnCandidate {
        Ref<Scatter> scatter;
        std::size_t copy = 0;
        Vec3 centre{0};
        float radius = 0;
    };
    /// Grouped by scatter.
    std::vector<StrewnCandidate> strewn;
    std::vector<Ref<Scatter>> scatters;
    float untilGather = 0;
    struct FadedModel {
        Ref<SceneObject> occluder;
        /// With their colours as they were.
        std::vector<std::pair<Ref<Shape>, Color>> shapes;
    };
    struct MeshBox {
        /// Held, so that no other mesh takes its address.
        std::shared_ptr<const Mesh> mesh;
        Vec3 min{0}, max{0};
    };
    /// The box around each mesh's corners in its own space, found when the mesh is first looked at.
    std::unordered_map<const Mesh*, MeshBox> meshBoxes;
    /// What is faded now.
    std::unordered_map<SceneObject*, FadedModel> faded;
    /// The hero's meshes that are drawn over the glass now.
    std::vector<Ref<MeshRenderer>> shownThrough;
};

} // namespace tolvaris
