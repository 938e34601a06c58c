#pragma once

#include "engine/platform/Math.h"
#include "engine/scene/Component.h"
#include "game/chat/SpeechBubblesView.h"
#include "game/ui/Readability.h"
#include "game/world/hud/LaidOutPlate.h"
#include "game/world/hud/NamePlateAlarms.h"
#include "game/world/hud/NamePlateFading.h"
#include "game/world/hud/NamePlateHeads.h"
#include "game/world/hud/NamePlateHeroClearance.h"
#include "game/world/hud/NamePlateOneBehind.h"
#include "game/world/hud/NamePlatePlacer.h"
#include "game/world/hud/NamePlateSight.h"
#include "game/world/hud/OverlayCover.h"

#include <optional>
#include <span>
#include <vector>

namespace tolvaris {

class CameraRig;
class CanvasGroup;
class HeroSightline;
class HeroVisuals;
class Joystick;
class LootDropManager;
class RectTransform;
class SpriteRenderer;
class TooltipKeepOut;
class WorldObjectInterfaceView;

/// Keeps the name plates under its object readable. A plate that would overlap or touch a focused or nearer one, the
/// mark of another's quest, the followed hero, a part of the HUD, a banner, a popup, the chat's lines or a bubble of
/// chat fades out until it is clear again, and so does one that is going away, and one whose owner stands out of the
/// player's sight behind a wall or a tree; one that comes where another gives way waits until that one has gone. One
/// that is growing or shrinking is hidden until it is large enough to be read, and one that the screen's edge would cut
/// or touch is hidden until it is whole. The focused plate rises above the followed hero rather than cover him, and no
/// plate lies on the head of one who stands with its own and whose plate comes first, for there it would read as that
/// one's name; nor right over the head of one in front of its owner whose own name does not show, such as the followed
/// hero, for there it would read as his; nor on, right beside or right over one behind its owner whose own name does
/// not show, such as a mob behind a signpost, for name and figure would read as one; nor level with him, near enough to
/// be read as his: it slides aside, still over its owner, rather than sink onto its owner's face, and gives way where
/// it cannot. The focused plate and that of a mob that has noticed the hero mind no head; where the mob's shows right
/// over the followed hero's head, as over one upon him, it is seen through, as faint as glass, so that it does not
/// read as the hero's name, though it be the one the player deals with; any other focused one is drawn as solid there
/// as anywhere, for it is what the player deals with, and the button that deals with it bears the same name. It stands
/// just over its own owner: it rises only over the heads of those in front of him or beside him, and where it would
/// then come to rest right over a head, in that one's name's place, over his name as well, which then shows unless it
/// gives way to one in front. Other names that would crowd it, right over it, give way. A mob that has noticed the hero
/// comes first, and no other plate covers it. Tooltips learn where the plates show.
class NamePlateLayout final : public Component {
public:
    /// A plate below tells that it came into view, so that it is laid out from this frame on. Plates out of view that
    /// have faded in whole are left alone.
    void Wake(std::size_t plate);
    /// A plate below tells that what it shows, or where, may have changed: it is looked at in the next update.
    void Stir(std::size_t plate) {
        if (plate < children.size())
            children[plate].blank = false;
    }
    /// A plate below that stays in view was placed anew, its owner's body now at `body` and its point `depth` in front
    /// of the camera. One that shows nothing until it stirs counts only by these, and is not looked at for them.
    void Replaced(std::size_t plate, const std::optional<Rect>& body, float depth) {
        if (plate < children.size())
            if (Child& child = children[plate]; child.blank) {
                child.hasBody = body.has_value();
                child.body = body.value_or(Rect{});
                child.depth = depth;
            }
    }

    /// Where the layout keeps a plate that it places after the camera has moved, and what it needs to place it.
    std::size_t AddPlaced(const NamePlatePlacer::Plate& plate) { return placer.Add(plate); }
    void UpdatePlaced(std::size_t slot, const NamePlatePlacer::Plate& plate) { placer.Update(slot, plate); }
    void RemovePlaced(std::size_t slot) { placer.Remove(slot); }
    /// The plate in this slot is to be placed again in the next late update, even under a camera that stands still.
    void Unsettle(std::size_t slot) { placer.Unsettle(slot); }

    /// Kept free between a plate's text and the screen's edge, in units, by a layout that sets no other: as much as
    /// the HUD keeps between its buttons and the edge, so that a plate there reads as clear of the edge as they do.
    static constexpr float defaultEdgeMargin = 28;
    /// Has it look at every head, and at the body of every mob that has noticed the hero, for each plate and each place
    /// it may stand, rather than at those near it, to compare with one that does.
    void SetScansEveryHead(bool value) { scansEveryHead = value; }
    /// What it keeps free between a plate's text and the screen's edge, in units: a plate slides in further than this.
    float EdgeMargin() const { return edgeMargin; }
    /// Goes up whenever the canvas's pose or the screen's size changes, which moves every plate's text on the screen
    /// at once: a plate that measured its text before then measures it again.
    std::uint32_t CanvasChanges() const { return canvasChanges; }

    /// A plate below as the layout lists it: a child with a view and a group.
    struct Listed {
        const SceneObject* object;
        const WorldObjectInterfaceView* view;
        const CanvasGroup* group;
        const TooltipKeepOut* keepOut;
        bool operator==(const Listed&) const = default;
    };
    /// The plates below as the last update found them, in the order of the object's children: where each stands is
    /// what it was told.
    std::vector<Listed> Plates() const;
    /// Those of them that each update visits, in the same order: those in view or still fading in, switched on or not.
    std::span<const std::size_t> Awake() const { return awake; }

private:
    /// The marks of quests, over whom they stand, and the pickups on their way to the hero, which every name but the
    /// focused one gives way to.
    struct Marked {
        const OwnedRects& questMarks;
        const std::vector<Rect>& pickups;
        /// The name of the one the player walks up to, as it shows: no other name stands right over it, where the two
        /// would read as the lines of one plate, or as one name of the other.
        const std::vector<Rect>& focused;
        /// The parts of the HUD, which the focused name never slides in between.
        const std::vector<Rect>& hud;
    };

    void OnUpdate() override;
    /// Places the plates, after the camera has moved.
    void OnLateUpdate() override;
    void OnDestroyed() override;
    /// Lets the plate fade in while it is clear of what is `taken`, of the bodies of the mobs that have noticed the
    /// hero, of the marks of others' quests that are `marked`, and of the heads that rank above it of those who stand
    /// with its own, and adds it to what is taken; has it fade out otherwise. It rises over its own quest's mark. A
    /// focused plate, or that of a mob that has noticed the hero, minds no head. Tells which of the plates laid out
    /// `later` is to come next: that of one whose name a focused plate rose over.
    std::optional<std::size_t> LayOut(LaidOutPlate& plate, Rect shown, const Marked& marked, std::vector<Rect>& taken,
                                      std::span<const LaidOutPlate> later) const;
    void OnChildrenChanged() override { childrenChanged = true; }
    /// A child that gained or lost a view, a group or a keep-out may have become a plate or stopped being one, or
    /// holds another: all are looked at again.
    void OnChildComponentsChanged() override { childComponentsChanged = true; }
    /// Finds the plates below again after a child came, went, moved or was switched on or off, in the order of the
    /// children, as a fresh listing would. A plate that stays keeps all that the layout knew of it, whether it is laid
    /// out too, and only those from the first change on are told where they stand now: a crowd's plates come and go
    /// all the time, and looking at each of thousands again would cost a frame. Of a child that came, the components
    /// are looked for, and a plate among them is laid out while in view or fading in.
    void MendChildren();
    /// The followed hero's head as drawn, his face, hair and hat, in pixels; none while he is out of view. Measured at
    /// most once an update, where a stem comes near it.
    std::optional<Rect> FollowedHeadAsDrawn() const;
    /// All that the HUD's parts draw, and the joystick's `ring`, in pixels, which a banner keeps off.
    std::vector<Rect> HudAsDrawn(const std::optional<Rect>& ring) const;
    /// How far a plate that is lifted by `lift` and shown at `shown` must stand above its point to clear the mark of a
    /// quest over its owner's head.
    float LiftOverMark(const LaidOutPlate& plate, const Rect& shown, float lift) const;

    /// What no plate may cover, such as the HUD's buttons. Inactive ones are left out.
    std::vector<Ref<RectTransform>> keepClearOf;
    /// Whose followed hero no plate may cover.
    OptionalRef<CameraRig> cameraRig;
    float fadeDuration = 0.2f;
    /// How many times faster a name fades out under a pickup that flies past it than under anything else: a pickup is
    /// gone in a blink, and a name caught half gone beside it reads as a ghost.
    float pickupFadeShare = 4;
    /// How solid the name of a mob that has noticed the hero is drawn where it shows right over the followed hero's
    /// head, where it would read as his: as faint as the glass of one who stands in front of him, yet clear enough to
    /// be read.
    float overTheHeroAlpha = 0.55f;
    /// Kept free around each plate, in units, so that two plates read as apart, not as the lines of one, and two faded
    /// ones do not flicker at the touch; at least `gapShare` of `leastTextHeight` where text is enlarged to be read.
    float gap = 10;
    float gapShare = 0.4f;
    /// Its ring, where it waits or where it is held, is kept clear too.
    OptionalRef<Joystick> joystick;
    /// The bubbles of chat over heroes: plates under them fade, and they learn where the HUD is.
    OptionalRef<SpeechBubblesView> speechBubbles;
    /// The ring on the ground round the one the hero would talk to, which a banner keeps off as it keeps off him.
    OptionalRef<SpriteRenderer> focusRing;
    /// The pickups on their way to the hero: a plate that one would pass over gives way to it, unless it is focused.
    OptionalRef<LootDropManager> lootDrops;
    /// Kept free between the name of the one the hero would talk to, which never gives way, and a bubble, in units:
    /// side by side at one height, the two would read as one line.
    float bubbleGap = 28;
    /// How tall, in pixels, a plate's smallest line is drawn at least, however small the screen.
    float leastTextHeight = leastReadablePixels;
    /// Kept free between a plate's text and the screen's edge, in units, so that its outline and shadow are never cut.
    /// Plates slide further in than this while their point is on the screen; they learn it from the layout.
    float edgeMargin = defaultEdgeMargin;
    /// The top share of a body that is its head.
    float headShare = 0.35f;
    /// How much nearer or farther than a plate's own another may stand, in metres from the camera, to be seen with it:
    /// a name over the head of one far behind does not read as that one's.
    float groupDepth = 3;
    /// How much nearer the camera than a plate's owner another must stand to be seen in front of him, in metres: a name
    /// in the place of the name of one in front reads as his.
    float frontDepth = 0.5f;
    /// What tells whether a wall hides what stands behind it as it is drawn now, turned to glass or cut low.
    OptionalRef<HeroSightline> sightline;
    /// How high up its owner, as a share of the height of a plate's point, the player must see him for his plate to
    /// show: a name is not seen over a roof whose house hides its owner, but is over a fence.
    float sightShare = 0.75f;
    SCENE_MEMBERS(NamePlateLayout, Component, keepClearOf, cameraRig, joystick, speechBubbles, focusRing, bubbleGap,
                  fadeDuration, pickupFadeShare, overTheHeroAlpha, gap, gapShare, leastTextHeight, edgeMargin,
                  headShare, groupDepth, frontDepth, sightline, sightShare, lootDrops)

    OverlayCover overlay;
    /// What the update reads of a plate that shows nothing lies on one cache line: only some of a crowd's plates are
    /// in view, and they lie apart in the list.
    struct alignas(64) Child {
        Ref<SceneObject> object;
        WorldObjectInterfaceView* view = nullptr;
        CanvasGroup* group = nullptr;
        /// Tells tooltips where the plate shows.
        TooltipKeepOut* keepOut = nullptr;
        /// Whether it may tell them of a rect now: one that tells of none is not told so again each frame.
        bool measured = true;
        /// In view, faded in whole and showing nothing, which it goes on doing until it stirs: while it stays faded
        /// in, only its body, as it was measured, and how deep it stands count, and the plate itself is not looked at.
        bool blank = false;
        bool hasBody = false;
        /// Whether its owner has told where his head is drawn; he tells anew by stirring it.
        bool bearsHead = false;
        float depth = 0;
        Rect body{};
    };
    /// The plates below, mended after a child came, went, moved or switched on or off, and found again whole after a
    /// child's components changed.
    std::vector<Child> children;
    /// Their objects, in the same order, for a look down the children that reads as little as they do.
    std::vector<const SceneObject*> order;
    bool childrenChanged = true;
    bool childComponentsChanged = false;
    /// Which of them are in view or still fading in, in the order of `children`: only these are laid out.
    std::vector<std::size_t> awake;
    /// Which of them have not been told how to stay readable, for they were switched off when the others were or came
    /// since, in the same order: each is told once a change below finds it switched on.
    std::vector<std::size_t> untold;
    /// What the plates out of view were last told to keep readable; they are told again when it changes.
    struct Readability {
        float leastPixels;
        float unit;
        bool operator==(const Readability&) const = default;
    };
    std::optional<Readability> told;
    /// `gap` on this screen, in pixels.
    float gapPixels = 4;
    bool scansEveryHead = false;
    /// The canvas's pose and the screen's size as last seen, and how often they have changed.
    struct CanvasState {
        std::uint32_t pose;
        Vec2 screen;
        bool operator==(const CanvasState&) const = default;
    };
    std::optional<CanvasState> canvasState;
    std::uint32_t canvasChanges = 0;
    void NoteCanvas();

    /// The rules that the layout lays its plates out by, each with what it keeps between and within updates.
    NamePlateHeads heads;
    NamePlateOneBehind oneBehind;
    NamePlateHeroClearance heroClearance;
    NamePlateSight sight;
    NamePlateAlarms alarms;
    NamePlateFading fading;
    NamePlatePlacer placer;
    /// The followed hero and his look, found again only when the rig follows another, and his head as drawn in this
    /// update once it is measured.
    mutable WeakRef<SceneObject> followedHero;
    mutable WeakRef<HeroVisuals> followedLooks;
    mutable std::optional<std::optional<Rect>> followedHead;
    /// The names that stood aside of the heads behind their owners in the last update and in this one, and where: each
    /// keeps its place while that stays clear and about as good as any. Only the few focused names stand so.
    struct StoodAside {
        WeakRef<WorldObjectInterfaceView> view;
        NamePlateHeads::AsidePlace place;
    };
    mutable std::vector<StoodAside> stoodAside, stoodAsideBefore;
};

} // namespace tolvaris
