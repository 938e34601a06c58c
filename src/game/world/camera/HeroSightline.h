#pragma once

#include "engine/platform/Math.h"
#include "engine/render/Material.h"
#include "engine/scene/Component.h"
#include "game/world/camera/GlassCover.h"
#include "game/world/camera/MeshBoxes.h"
#include "game/world/camera/NearSight.h"
#include "game/world/camera/OccluderFades.h"
#include "game/world/camera/SightlineCandidates.h"

#include <unordered_set>
#include <vector>

namespace tolvaris {

class CameraRig;
class HeroMovementView;
class MeshRenderer;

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
    /// Whether a drawn part of `wall` stands between `eye` and `point`. A house turned to glass before the hero hides
    /// nothing, nor do the low walls of one whose roof has lifted.
    bool Hides(const SceneObject& wall, Vec3 eye, Vec3 point);
    /// Off, every occluder is probed in every frame for whether it may stand near a line: the slow way, which fades the
    /// same.
    void SetKeepsProbes(bool value) { keepsProbes = value; }

private:
    void OnLateUpdate() override;
    void OnDisabled() override;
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
    Color rimColor{1, 0.8f, 0.3f, 1};
    float rimWidth = 0.05f;
    /// The colour of the silhouette of what someone before the hero hides of him, inside the rim: faint, so that the
    /// other's own colours stay his, and golden, so that it shows over white hair and pale skin as well as over dark
    /// cloth.
    Color hiddenColor{1, 0.8f, 0.3f, 0.22f};
    /// How often, in seconds, the shapes around the hero are gathered anew.
    float gatherInterval = 1;
    /// How often, in seconds, what looms is looked for anew while neither the camera nor the hero moves.
    float loomInterval = 0.1f;
    SCENE_MEMBERS(HeroSightline, Component, cameraRig, fadedAlpha, reach, largest, smallest, nearShare, tallShare,
                  tallHeight, tallRadius, tallTop, fadedLargeAlpha, largeReach, wideCover, widestCover, faintestAlpha,
                  shadowlessAlpha, rimMaterial, rimColor, rimWidth, hiddenColor, gatherInterval, loomInterval)

    SightlineCandidates candidates;
    MeshBoxes boxes;
    NearSight nearSight;
    GlassCover glass;
    OccluderFades fades;
    float untilGather = 0;
    /// The occluders and the strewn copies found looming when last looked for, and where the camera and the hero were.
    std::vector<std::size_t> looming;
    /// Those of the looming occluders that reach right before the lens: they are not drawn even where they hide the
    /// hero too, as a strewn copy that reaches it is not. Glass over him tells what he stands behind only farther off.
    std::unordered_set<std::size_t> beforeTheLens;
    std::vector<bool> strewnLooming;
    /// This frame's occluders that lie near enough to a line to be looked at, with which lines, in their order; and
    /// those whose whereabouts the culling could not tell.
    struct MayStandInTheWay {
        std::size_t index = 0;
        bool mayHide = false;
        bool mayLoom = false;
    };
    std::vector<MayStandInTheWay> mayStandInTheWay;
    std::vector<std::size_t> untold;
    /// What each probe told when last asked, as a set of `Told` bits. It holds while the lines to the hero, the probes
    /// and the culling's entries stay as they were, and the occluder's whereabouts too: only the occluders that the
    /// culling moved since are probed again, and in a still crowd they are few.
    enum Told : std::uint8_t { mayCross = 1, mayMeet = 2, untoldWhere = 4 };
    std::vector<std::uint8_t> told;
    bool keepsProbes = true;
    /// Whether `told` holds what the near lines as placed meet; they are asked only when they are placed again.
    bool toldMeets = false;
    /// The culling's era and count of reused entries, and where the camera and the hero were, when `told` was made.
    std::uint32_t toldMark = 0;
    std::uint64_t toldReuses = 0;
    Vec3 toldEye{0}, toldFeet{0};
    /// The near lines as they were placed before, to tell whether the last placing changed them.
    NearSight nearBefore;
    float untilLoom = 0;
    Vec3 loomEye{0}, loomFeet{0};
    Quat loomRotation{1, 0, 0, 0};
    /// The hero's meshes that are drawn over the glass now, and whether with the rim.
    std::vector<Ref<MeshRenderer>> shownThrough;
    bool rimmed = false;
    /// The rim's material, drawn after the glass, and those of the hero's silhouette where someone hides him and of
    /// the rim around it.
    MaterialPtr rimThrough, hiddenFill, hiddenRim;
    /// What keeps the other heroes, some of whose models are left behind out of sight; looked for at gatherings.
    WeakRef<HeroMovementView> heroMovement;
};

} // namespace tolvaris
