#pragma once

#include "engine/anim/Tween.h"
#include "engine/scene/Component.h"
#include "engine/ui/RectTransform.h"
#include "game/world/hud/IWorldObjectInterfaceView.h"

#include <optional>
#include <utility>

namespace tolvaris {

class Camera;
class Canvas;
class CanvasGroup;
struct CanvasSight;
class Label;
class NamePlateLayout;
class ScreenProjection;
class StaysWholeOnScreen;

class WorldObjectInterfaceView final : public Component, public IWorldObjectInterfaceView {
public:
    void SetLabel(const std::string& text, const std::string& subLabelText) override;
    void SetActive(bool active) override;
    void SetOwnerShown(bool shown) override { ownerShown = shown; }
    void SetHeight(float value) override;
    void SetReach(float metres) override { reach = metres; }
    void SetHead(DrawnHead drawn) override;
    void SetPingFocus(PingType type) override;
    void SetHeadMark(RectTransform* face) override;
    void UpdatePosition(Vec3 worldPosition) override;
    void SetFocus(bool value) override;
    void SetColor(Color color, Color subLabelColor) override;
    void SetDetailed(bool showDetailed) override;
    void SetDistantTextVisible(bool visible) override;
    void SetAlarmed(bool alarmed) override;
    void OnTargetDestroyed() override { Object().Destroy(); }

    bool IsFocused() const { return focus; }
    /// A point of what the plate floats over, `share` of the way from its feet to the plate's point, in the world.
    Vec3 OwnerPoint(float share) const { return followedPosition + Axis::up * (height * share); }
    /// How far in front of the camera the plate's point lay when it was last placed.
    float Depth() const { return depth; }
    /// Where its text is drawn, in pixels; none while it shows no text or is out of view. Measured once and kept until
    /// something that it depends on changes: the layout asks in its update, and the plate again as it is placed.
    std::optional<Rect> TextRect();
    /// Where its text and its quest mark are drawn, in pixels; none while it shows neither or is out of view.
    std::optional<Rect> ShownRect();
    /// Where its quest mark is drawn, in pixels; none while it shows none or is out of view.
    std::optional<Rect> MarkRect() const;
    /// Where the mark over its owner's head is drawn by this camera, in pixels; none while none shows or the plate is
    /// out of view. What is read of the camera is kept in `sight` for the next plate asked in the same update.
    std::optional<Rect> HeadMarkRect(const Camera& camera, std::optional<CanvasSight>& sight) const;
    std::optional<Rect> HeadMarkRect(const Camera& camera) const;
    /// How strongly the dark backdrop behind its text is drawn, from 0 (not at all) to 1: it is drawn while the text
    /// lies on another character, so that it reads there as clearly as over the grass.
    float BackdropAlpha() const;
    void SetBackdropAlpha(float alpha);
    /// How tall, in pixels, its smallest line of text is drawn; 0 while it shows no text.
    float SmallestLinePixels() const;
    /// The group that fades the mark over its owner's head, where it has one.
    CanvasGroup* HeadMarkGroup() const;
    /// True while its mob has noticed the hero.
    bool IsAlarmed() const { return alarmed; }
    /// Whether it shows no text, no mark and no quest's mark, and goes on showing none until it tells its layout that
    /// it has stirred, or is placed again.
    bool StaysBlank() const;
    /// Where the thing that it floats over stands, in pixels, from its feet to the plate's point; none while out of
    /// view.
    std::optional<Rect> BodyRect() const;
    /// The same, as wide as its owner's meshes reach where he has told how far, under `camera`: worked out when asked,
    /// for the few that need it, such as a mob that has noticed the hero, which no other name may lie on.
    std::optional<Rect> DrawnBodyRect(const Camera& camera) const;
    /// Whether its owner has told where his head is drawn.
    bool BearsHead() const { return bearsHead; }
    /// Where its owner's head is drawn under `projection`, in pixels, face, hair and hat, where he has told that; none
    /// otherwise, or while out of view. Worked out when asked, for the few heads that a name or a stem comes near.
    std::optional<Rect> DrawnHeadRect(const ScreenProjection& projection) const;
    /// Where its owner stands drawn under `camera` while the plate is put away, as BodyRect tells for one that shows,
    /// and how far in front of the camera its point lies; none while the plate shows, or its owner is not drawn or
    /// out of view. Nothing places a plate that is put away, so this is worked out when asked.
    std::optional<std::pair<Rect, float>> PutAwayOwner(const Camera& camera) const;
    /// False while the plate or its text has grown or shrunk to too small a share of its size to be read.
    /// Enlarges the plate where the screen would draw its smallest line below `leastPixels` tall; `unit` is the
    /// canvas's pixels per unit.
    void KeepReadable(float leastPixels, float unit);
    bool IsReadable() const;
    /// True while the plate or its text is going away; it shrinks only after a moment, in which it can fade whole.
    bool IsLeaving() const;
    /// True once the plate has been put away, as a trader's while his sheet, which bears his name, is up.
    bool IsPutAway() const { return !isActive; }
    /// How far, in pixels, the plate stands above its point, so as to clear what it would cover; below it, where it
    /// sinks.
    float Lift() const { return lift; }
    /// Shows, or hides, the thin stem that runs from under its text down to the point it was lifted and slid from, and
    /// `drop` pixels below it (above it where less than 0, as over the mark of a quest there), which ties a name that
    /// has risen over the heads of others, or aside of them, to the one it names. It leaves the text `across` pixels
    /// from the plate's middle.
    void SetStemShown(bool shown, float across = 0, float drop = 0);
    void SetLift(float pixels);
    /// How far, in pixels, the plate stands to the right of its point, so as to keep off one beside it; to the left
    /// below 0.
    float Slide() const { return slide; }
    void SetSlide(float pixels);
    /// Whether its point was in view, or near enough to reach into it, when it was last placed.
    bool IsInView() const { return contentInView.value_or(false); }
    /// The layout above it, to be told when the plate comes into view, and where it keeps the plate.
    void JoinLayout(NamePlateLayout* value, std::size_t index) {
        if (layout != value)
            textMeasured = false;
        layout = value;
        layoutIndex = value ? std::optional(index) : std::nullopt;
    }
    /// Where `above` keeps it among the plates it lays out; none until it has joined that one.
    std::optional<std::size_t> IndexIn(const NamePlateLayout& above) const {
        return layout == &above ? layoutIndex : std::nullopt;
    }
    /// The layout above places it in each late update: a plate out of view costs no more than a look at its point.
    void Follow(Vec3 worldPosition) override;
    void SetFollowed(bool followed) override;
    /// How far outside the view, as a share of it, a plate may still reach into it.
    static constexpr float overhang = 0.25f;
    /// Whether a plate over this viewport point would be in view.
    static bool IsInViewAt(Vec3 viewportPoint);
    /// Places it at the viewport point of its point under `projection`, the main camera's. Tells whether it has
    /// settled: placed again at the same point, under the same camera, it would stay where it is, until its owner, its
    /// lift or its text changes. A crowd's plates are placed under one projection, read once from the camera.
    bool Place(const ScreenProjection& projection, Vec3 viewportPoint);
    /// The layout keeps it in another slot now.
    void MovePlaced(std::size_t slot);
    /// The layout goes away: nothing places the plate any longer.
    void LeaveLayout();

private:
    void OnLoaded() override;
    void OnDestroyed() override;
    /// The layout learns when the plate is switched on or off.
    void OnEnabled() override { SwitchedOnOrOff(); }
    void OnDisabled() override { SwitchedOnOrOff(); }
    void SwitchedOnOrOff();
    /// With `focused`, the plate has just gained the focus.
    void UpdateTextVisibility(bool focused = false);
    NamePlateLayout* Placer();
    /// Where the plate floats over.
    Vec3 PointSeenBy() const;
    void Remember(Vec3 worldPosition);
    /// Where its owner stands drawn under `projection`, from its feet to the plate's point at viewport point `point`,
    /// reaching `across` metres to either side along the camera's `right`, or as wide as a share of its height where
    /// that is 0.
    std::optional<Rect> FigureAt(const ScreenProjection& projection, Vec3 point, float across = 0,
                                 Vec3 right = Vec3(0)) const;
    /// Tells the layout what it needs to place the plate without looking at it.
    void ShareWithPlacer();
    /// Has the layout place it again in its next late update.
    void Unsettle() const;
    /// Has the layout look at what it shows in its next update.
    void Stir() const;
    /// Has the text be measured anew when next asked, and the plate placed again.
    void ForgetText();
    /// Whether its text's box may move or change size without a word to the plate, as while it grows or shrinks.
    bool TextMayChange();
    /// After the plate has started one of its own tweens.
    void TweensStarted();
    /// Moves a point inside the screen so that the text stays whole.
    Vec2 KeepOnScreen(Vec2 pixel, Vec2 screen);
    void ApplyReadability(float leastPixels, float unit);

    // First, on one cache line beside the interface that owners call: what an owner's move reads and writes, which
    // thousands of plates out of view hear in each frame.
    NamePlateLayout* layout = nullptr;
    /// Where the layout places it from, once its owner has told where it stands.
    std::optional<std::size_t> placeSlot;
    Vec3 followedPosition{0};
    float height = 0;
    bool hasFollowed = false;
    bool followed = true;
    /// Whether the plate's object is switched on, as it was when the plate last started or stopped running: kept here
    /// so that an owner who walks tells the layout where without a look at the object.
    bool switchedOn = true;
    std::optional<bool> contentInView;

    // Next, on the two lines that follow: what placing a plate in view, measuring its text and laying it out read and
    // write in each frame, hundreds of plates apart in memory.
    /// Where the layout keeps it among the plates it lays out, once it has looked for them.
    std::optional<std::size_t> layoutIndex;
    std::optional<Rect> body;
    /// What TextRect last found, while `textMeasured`.
    std::optional<Rect> measuredText;
    float depth = 0;
    float lift = 0;
    float slide = 0;
    /// The width of what it floats over, as a share of its height, where its owner tells no reach of its own. Set by
    /// the scene, as the members below are.
    float bodyAspect = 0.8f;
    /// The viewport point its body was last placed by.
    Vec3 placedAt{};
    /// The layout's count of changes to the canvas's pose when the text was measured.
    std::uint32_t measuredUnder = 0;
    struct Readability {
        float leastPixels;
        float unit;
        bool operator==(const Readability&) const = default;
    };
    /// What the content's scale was last made to keep readable.
    std::optional<Readability> appliedReadability;
    bool textMeasured = false;
    /// True while the text is known to be scaled to nothing, so that a plate far from the hero, whose text is not
    /// shown, tells that it draws no text without looking at the text.
    bool textScaledAway = false;
    /// Whether the quest mark is switched on, as its object is.
    bool markShown = false;
    bool focus = false;
    bool currentTextVisible = false;
    bool alarmed = false;
    bool isActive = false;
    /// Whether its owner has told where his head is drawn, as `head` holds: the layout asks in each frame.
    bool bearsHead = false;
    /// False once none of the plate's own tweens plays any longer, until it starts another: a tween that has ended
    /// never plays again, so a plate at rest tells that its text holds still without a look at them.
    bool tweensMayPlay = false;
    /// What IsReadable found once none of those tweens played any longer: the sizes that it reads change only by them.
    mutable std::optional<bool> readableAtRest;
    /// What BackdropAlpha answers once the plate has set it: only the plate changes its backdrop, and most plates keep
    /// theirs hidden frame after frame.
    std::optional<float> backdropShown;
    float startHeight = 0;

    // Then what laying out a plate that shows looks at beside: its text's height, its stem, its backdrop and the mark
    // over its owner's head.
    /// Holds both lines, and has a height of its own.
    Ref<RectTransform> textRoot;
    /// The widths that the two lines' texts take, in units, once measured: only a new name changes them, and every
    /// plate in view that moves measures its text each frame.
    std::optional<Vec2> textWidths;
    /// The two lines and their boxes, found once: every plate in view that moves measures its text each frame.
    Label* labelText = nullptr;
    Label* subLabelText = nullptr;
    RectTransform* labelRect = nullptr;
    RectTransform* subLabelRect = nullptr;
    /// Hangs from under the text to the point over its owner while the name has risen over others' heads.
    OptionalRef<RectTransform> stem;
    /// Drawn behind the text, with a group of its own that fades it.
    OptionalRef<RectTransform> backdrop;
    /// Whether the stem was last switched on, once it has been told: only this plate switches it.
    std::optional<bool> stemShown;
    WeakRef<RectTransform> headMark;
    /// What fades the mark, and the face that it was found on.
    mutable const RectTransform* headMarkGroupOf = nullptr;
    mutable WeakRef<CanvasGroup> headMarkGroup;
    /// What keeps the mark whole on the screen and the canvas that draws it, found again only on another face, once the
    /// face is under another parent, or once either found has gone: every plate with a mark asks for them each frame.
    struct HeadMarkHolders {
        const RectTransform* face = nullptr;
        const SceneObject* under = nullptr;
        WeakRef<StaysWholeOnScreen> whole;
        WeakRef<Canvas> canvas;
    };
    mutable HeadMarkHolders headMarkHolders;
    const HeadMarkHolders& HeadMarkHoldersOf(const RectTransform& face) const;
    /// What fades the backdrop, found once: every plate is asked for it in each frame.
    CanvasGroup* BackdropGroup() const;
    mutable std::optional<WeakRef<CanvasGroup>> backdropGroup;

    /// Everything that is drawn; off while the plate is out of view.
    Ref<SceneObject> content;
    Ref<Label> label;
    Ref<Label> subLabel;
    OptionalRef<SceneObject> objectiveView;
    /// Kept round the text by the backdrop, in units, across and up: less than plates keep apart, so that it never
    /// reaches the text of another.
    Vec2 backdropPadding{10, 2};
    SCENE_MEMBERS(WorldObjectInterfaceView, Component, content, textRoot, label, subLabel, objectiveView, backdrop,
                  backdropPadding, stem, bodyAspect)

    bool first = true;
    /// What KeepReadable last asked for while the content was out of view, where its size matters to nothing: it is
    /// applied when the content comes into view, so that thousands of hidden plates are left untouched each frame.
    std::optional<Readability> pendingReadability;
    bool detailedViewActive = false;
    bool distantTextVisible = false;
    DrawnHead head;
    bool ownerShown = false;
    float reach = 0;
    Tween current, scaleSub, sizeDeltaSub;
};

} // namespace tolvaris
