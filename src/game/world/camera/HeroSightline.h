#pragma once

#include "engine/platform/Math.h"
#include "engine/render/GroupCulling.h"
#include "engine/render/Material.h"
#include "engine/scene/Component.h"

#include <array>
#include <memory>
#include <span>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace tolvaris {

class BlobShadow;
class CameraRig;
class Mesh;
class MeshRenderer;
class Model;
class Renderer;
class Scatter;
class Shape;
struct BoundingSphere;

/// Keeps the followed hero in sight: the models that stand between the camera and the hero, such as a house, a lamp
/// or a strewn tree, turn to glass until the hero steps out from behind them, and the hero is drawn whole over that
/// glass, never faded himself. Someone who stands before the hero, such as another hero or a mob, stays whole, so that
/// he reads as a person in front: the hero is drawn with a rim of light then, and where the other hides him, as his
/// silhouette in the rim's colour over the other, so that the player tells himself from the other, who may look just
/// like him, and sees that he stands behind. A model that looms close before the camera over the lower middle of the
/// screen, where the player's thumb and the ground ahead of the hero are, such as a roof or a guard, is not drawn at
/// all while it looms, unless it stands in the way and keeps clear of the lens: so near the lens, even glass would lie
/// over the lower screen as a tinted block or a ghost.
class HeroSightline final : public Component {
public:
    /// Whether a model fades as someone rather than as scenery: a hero, a mob, a quest giver or a trader is someone,
    /// and a herb, a fishing spot or a sign is scenery, however it moves.
    static bool FadesAsCharacter(const SceneObject& model);
    /// The model on the object or on the nearest object above it, as GetComponentInParent finds it, but without
    /// reading the list of components of an object that holds no render group: the parts of a crowd lie all over
    /// memory, and the shapes around the hero are each asked for theirs.
    static Model* ModelAbove(const SceneObject& object);
    /// Whether a drawn part of `wall` stands between `eye` and `point`. A house turned to glass before the hero hides
    /// nothing, nor do the low walls of one whose roof has lifted.
    bool Hides(const SceneObject& wall, Vec3 eye, Vec3 point);

private:
    void OnLateUpdate() override;
    void OnDisabled() override;
    void GatherCandidates(const SceneObject& hero);
    static bool HidesHero(Vec3 centre, float radius, Vec3 eye, Vec3 feet);
    /// Whether a line of sight crosses the box around the shape's mesh.
    bool BoxHidesHero(const Shape& shape, Vec3 eye, Vec3 feet);
    /// The lines from the eye over the lower middle of the screen, as far as what counts as close to the camera.
    void PlaceNearSight(Vec3 eye, Vec3 feet);
    /// A tall shape, such as a house, counts as close farther from the camera than a low one, as far as its bounds
    /// tell.
    bool IsTall(const BoundingSphere& bounds, Vec3 feet) const;
    bool NearSightMayMeet(Vec3 centre, float radius, bool tall) const;
    /// Whether one of the near lines crosses the box around the shape's mesh.
    bool BoxMeetsNearSight(const Shape& shape, bool tall);
    bool BoxMeets(const Shape& shape, Vec3 from, std::span<const Vec3> to);
    struct MeshBox;
    /// The box around the shape's mesh, or none for a shape without corners.
    const MeshBox* BoxOf(const Shape& shape);
    /// How high the box around the shape's mesh reaches: the sphere around a wide flat shape reaches far higher.
    float TopOf(const Shape& shape, const BoundingSphere& bounds);
    /// Gives the shapes of a faded model their colours back.
    void Unfade(SceneObject* occluder);
    struct Occluder;
    /// How much of the screen the occluder's parts cover, in squares of the hero's drawn height: the rectangle around
    /// their boxes as the camera sees them, as far as it lies on the screen. One that reaches behind the lens covers
    /// it all.
    float CoverOf(const Occluder& occluder, Vec3 feet);
    /// The opacity of the glass that the occluder turns to, which is fainter the more of the screen it covers.
    float GlassAlphaOf(std::size_t index, Vec3 feet);
    /// Draws the hero's solid meshes again over the glass while anything is faded, `outlined` with a rim around them
    /// and with the silhouette of what someone before him hides; `anew` looks for them again.
    void ShowHeroThrough(const SceneObject* hero, bool show, bool anew = false, bool outlined = false);

    Ref<CameraRig> cameraRig;
    /// The opacity of what stands in the way.
    float fadedAlpha = 0.35f;
    /// Shapes this far from the hero, in metres, are looked at.
    float reach = 40;
    /// Shapes larger than this across, in metres, are ground or sky and never fade.
    float largest = 16;
    /// Strewn copies smaller than this across, in metres, such as grass and flowers, never fade.
    float smallest = 1.5f;
    /// What lies over the lower middle of the screen nearer to the camera than this share of the hero's distance
    /// looms and fades.
    float nearShare = 0.65f;
    /// The same for a part whose bounds reach `tallRadius` or more from their middle and rise higher than
    /// `tallHeight` above the hero's feet, in metres: a house before the hero whose walls would fill a corner of the
    /// screen, but not a well. A shape's bounds reach far above a wide flat shape, so its box must rise higher than
    /// `tallTop` as well: a house's walls do, and its plinth, walls cut low or the rail of a fence do not.
    float tallShare = 0.85f;
    float tallHeight = 3.5f;
    float tallRadius = 2.5f;
    float tallTop = 2.5f;
    /// The opacity of what stands in the way when its parts reach `largeReach` or more from its origin, in metres,
    /// such as a house: a faint pane, so that a house before the camera does not lie over the screen as a tinted block.
    float fadedLargeAlpha = 0.2f;
    float largeReach = 3.5f;
    /// Glass that covers more than `wideCover` squares of the hero's drawn height, such as a portal's arch or a house
    /// right before the camera, fades further, down to `faintestAlpha` where it covers `widestCover`: so wide a pane
    /// would lie over the screen as a pale slab, however faint each of its parts is.
    float wideCover = 4;
    float widestCover = 9;
    float faintestAlpha = 0.06f;
    /// Glass fainter than this casts no shadow: the shadow alone would be the dark ghost of it on the ground.
    float shadowlessAlpha = 0.1f;
    /// The rim drawn around the hero while someone stands before him: its material, colour and width in metres.
    MaterialPtr rimMaterial;
    Color rimColor{1, 0.93f, 0.7f, 1};
    float rimWidth = 0.04f;
    /// The colour of the silhouette of what someone before the hero hides of him, inside the rim: faint, so that the
    /// other's own colours stay his.
    Color hiddenColor{1, 0.93f, 0.7f, 0.3f};
    /// How often, in seconds, the shapes around the hero are gathered anew.
    float gatherInterval = 1;
    /// How often, in seconds, what looms is looked for anew while neither the camera nor the hero moves.
    float loomInterval = 0.1f;
    SCENE_MEMBERS(HeroSightline, Component, cameraRig, fadedAlpha, reach, largest, smallest, nearShare, tallShare,
                  tallHeight, tallRadius, tallTop, fadedLargeAlpha, largeReach, wideCover, widestCover, faintestAlpha,
                  shadowlessAlpha, rimMaterial, rimColor, rimWidth, hiddenColor, gatherInterval, loomInterval)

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
        /// The culling's entry of the model on the object, through which it tells where the object lies: most of a
        /// crowd stands still, or moved already in the culling's walk over the movers, and its objects need no look.
        GroupCulling::Watch watch;
    };
    std::vector<Occluder> occluders;
    /// `anew` fades the parts of a faded model that were gathered since it faded; at an `alpha` of 0 it is not drawn.
    void Fade(const Occluder& occluder, bool anew, float alpha);
    /// The occluders' glass opacities, found when what looms was last looked for.
    std::unordered_map<std::size_t, float> glassAlphas;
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
        /// What else it draws, such as a glow on the ground or sparks, with their colours as they were: left as they
        /// are, they would hang over the hero without what they belong to.
        std::vector<std::pair<Ref<Renderer>, Color>> glows;
        /// The share of their opacity that they keep now.
        float alpha = 1;
        /// The shadows switched off while it is not drawn: left on the ground, they would be the dark ghost of it.
        std::vector<Ref<BlobShadow>> shadowsOff;
    };
    /// Switches the shadows of a model that is not drawn off, and those of one drawn again back on.
    static void CastShadows(const SceneObject& occluder, FadedModel& model, bool casts);
    struct MeshBox {
        /// Held, so that no other mesh takes its address.
        std::shared_ptr<const Mesh> mesh;
        Vec3 min{0}, max{0};
    };
    /// The box around each mesh's corners in its own space, found when the mesh is first looked at.
    std::unordered_map<const Mesh*, MeshBox> meshBoxes;
    /// What is faded now.
    std::unordered_map<SceneObject*, FadedModel> faded;
    /// Where the near lines end, this frame.
    std::vector<Vec3> nearSight, tallSight;
    Vec3 nearEye{0};
    /// Where the camera looks, and how far before it what stands counts as right before the lens.
    Vec3 nearForward{0};
    float lensDepth = 0;
    /// Whether a part with these bounds reaches nearer to the camera than what counts as right before the lens.
    bool BeforeTheLens(const BoundingSphere& bounds) const;
    /// What holds a set of near lines, so that what lies well away from them is ruled out at once: a ball around them,
    /// and the pyramid from the eye over the part of the screen they cross, as far as they reach, as planes whose
    /// normals point out and whose `w` is their offset. No point of a line lies outside a plane or the ball.
    struct NearHull {
        Vec3 centre{0};
        float radius = 0;
        std::array<Vec4, 5> planes{};
    };
    NearHull nearHull, tallHull;
    /// The occluders and the strewn copies found looming when last looked for, and where the camera and the hero were.
    std::vector<std::size_t> looming;
    /// Those of the looming occluders that reach right before the lens: they are not drawn even where they hide the
    /// hero too, as a strewn copy that reaches it is not. Glass over him tells what he stands behind only farther off.
    std::unordered_set<std::size_t> beforeTheLens;
    std::vector<bool> strewnLooming;
    float untilLoom = 0;
    Vec3 loomEye{0}, loomFeet{0};
    Quat loomRotation{1, 0, 0, 0};
    /// The hero's meshes that are drawn over the glass now, and whether with the rim.
    std::vector<Ref<MeshRenderer>> shownThrough;
    bool rimmed = false;
    /// The rim's material, drawn after the glass, and those of the hero's silhouette where someone hides him and of
    /// the rim around it.
    MaterialPtr rimThrough, hiddenFill, hiddenRim;
};

} // namespace tolvaris
