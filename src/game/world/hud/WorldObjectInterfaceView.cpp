#include "game/world/hud/WorldObjectInterfaceView.h"

#include "engine/anim/Tweens.h"
#include "engine/platform/Rects.h"
#include "engine/render/Camera.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/StaysWholeOnScreen.h"
#include "engine/ui/WidgetTweens.h"
#include "game/world/hud/NamePlateLayout.h"

#include <algorithm>

namespace tolvaris {
namespace {

/// Below this share of its size, a plate that grows or shrinks is too small to be read.
constexpr float readableScale = 0.7f;
/// The size of the plate of the one the hero would talk to, which stands out among the others.
constexpr float focusedScale = 1.4f;
/// How long, in seconds, the name of the one the hero deals with takes to grow in when it gains the focus.
constexpr float focusedGrowSeconds = 0.25f;
/// How long hidden text waits before it shrinks, so that its plate fades out first.
constexpr float fadeSeconds = 0.3f;
/// How much further in than its layout's edge margin a plate's text is slid, in canvas units, so that a plate slid in
/// is never taken for one that touches the edge.
constexpr float slideInside = 4;

/// The part of a label's box that its text covers, in pixels; `rect` is the label's own, and `preferred` the width that
/// its text would take, in units.
Rect TextBoxOf(float preferred, RectTransform& rect) {
    const Rect box = rect.ScreenRect();
    const float units = rect.Size().x;
    if (units <= 0)
        return box;
    const float halfWidth = 0.5f * std::min(preferred, units) * box.Width() / units;
    const float middle = box.Center().x;
    return {{middle - halfWidth, box.min.y}, {middle + halfWidth, box.max.y}};
}

/// Where a figure stands on a screen of `screen` pixels, from its feet to its top, given as viewport points, reaching
/// `halfWidth` pixels to either side. None where its feet are behind the camera.
std::optional<Rect> FigureBetween(Vec3 top, Vec3 feet, Vec2 screen, float halfWidth) {
    if (!(feet.z > 0))
        return std::nullopt;
    const Vec2 up = Vec2(top) * screen, down = Vec2(feet) * screen;
    return Rect{{down.x - halfWidth, std::min(down.y, up.y)}, {down.x + halfWidth, std::max(down.y, up.y)}};
}

} // namespace

void WorldObjectInterfaceView::OnLoaded() {
    labelText = label.Get();
    subLabelText = subLabel.Get();
    labelRect = &RectOf(*label);
    subLabelRect = &RectOf(*subLabel);
    startHeight = textRoot->SizeDelta().y;
    textRoot->Object().SetLocalScale(0);
    textRoot->SetHeight(0);
    textScaledAway = true;
    markShown = objectiveView && objectiveView->IsActiveSelf();
}

void WorldObjectInterfaceView::SetLabel(const std::string& text, const std::string& subLabelText) {
    label->SetPlainText(text);
    subLabel->SetPlainText(subLabelText);
    const bool hadSecondLine = subLabel->Object().IsActiveSelf();
    subLabel->SetActive(!subLabelText.empty());
    textWidths.reset();
    // Only the lines that show are kept readable: a second line that comes or goes may change the plate's size.
    if (appliedReadability && hadSecondLine != subLabel->Object().IsActiveSelf()) {
        const Readability asked = *std::exchange(appliedReadability, std::nullopt);
        ApplyReadability(asked.leastPixels, asked.unit);
    }
    ForgetText();
}

void WorldObjectInterfaceView::SetActive(bool active) {
    if (!std::exchange(first, false) && active == isActive)
        return;
    isActive = active;
    current.Kill();
    if (active) {
        Object().SetActive(true);
        // One that comes back while it is focused, as a trader's once his sheet has gone, stands out as before.
        current = TweenScale(this, focus ? focusedScale : 1.0f, 0.5f);
    } else {
        current = TweenScale(this, 0, 0.5f).SetDelay(0.8f).OnComplete([this] { Object().SetActive(false); });
    }
    TweensStarted();
    ForgetText();
}

void WorldObjectInterfaceView::SetPingFocus(PingType type) {
    if (objectiveView) {
        if (const bool shown = type == PingType::QuestObjective; std::exchange(markShown, shown) != shown) {
            Stir();
            // The mark takes room in the column above the text.
            ForgetText();
        }
        objectiveView->SetActive(markShown);
    }
}

void WorldObjectInterfaceView::SetHeadMark(RectTransform* face) {
    if (headMark.Lock().Get() != face)
        Stir();
    headMark = face;
}

void WorldObjectInterfaceView::SetHead(DrawnHead drawn) {
    // A plate that shows nothing counts by its owner's head too, as the layout last found it.
    if (static_cast<bool>(head) != static_cast<bool>(drawn))
        Stir();
    head = std::move(drawn);
    bearsHead = static_cast<bool>(head);
}

void WorldObjectInterfaceView::SetAlarmed(bool value) {
    if (std::exchange(alarmed, value) != value)
        Stir();
}

void WorldObjectInterfaceView::UpdatePosition(Vec3 worldPosition) {
    Remember(worldPosition);
    // Placed outside the layout's passes, it may come before the layout has seen the canvas change.
    ForgetText();
    if (const Camera* camera = Camera::Main(Scenes())) {
        const ScreenProjection projection = camera->Projection();
        Place(projection, projection.ToViewport(PointSeenBy()));
    }
}

Vec3 WorldObjectInterfaceView::PointSeenBy() const {
    return followedPosition + Axis::up * height;
}

bool WorldObjectInterfaceView::IsInViewAt(Vec3 point) {
    return point.z > 0 && Rect{Vec2(-overhang), Vec2(1 + overhang)}.Contains(Vec2(point));
}

bool WorldObjectInterfaceView::Place(const ScreenProjection& projection, Vec3 point) {
    if (!Object().IsActiveSelf())
        return false;
    const bool isInView = IsInViewAt(point);
    const bool cameIntoOrOutOfView = contentInView != isInView;
    // Its body and depth are measured anew. Coming into view or going out of it, it is looked at again; in view, the
    // layout hears them, which is all it needs of a plate that shows nothing until it stirs.
    if (cameIntoOrOutOfView || !isInView)
        Stir();
    // Thousands of plates update each frame: their content is left untouched until it comes into or goes out of view.
    if (cameIntoOrOutOfView) {
        contentInView = isInView;
        if (isInView && pendingReadability) {
            const Readability pending = *std::exchange(pendingReadability, std::nullopt);
            ApplyReadability(pending.leastPixels, pending.unit);
        }
        content->SetActive(isInView);
        textMeasured = false;
        if (isInView && layout && layoutIndex)
            layout->Wake(*layoutIndex);
        ShareWithPlacer();
    }
    depth = point.z;
    body.reset();
    if (isInView) {
        const Vec2 screen = projection.PixelSize();
        body = FigureAt(projection, point);
        placedAt = point;
        if (layout && layoutIndex)
            layout->Replaced(*layoutIndex, BodyRect(), depth);
        const Vec2 pixel = Vec2(point) * screen + Vec2(slide, lift);
        // A plate slides in from the edge only while what it names stands whole on the screen, and so never far from
        // it. Over one that the edge cuts it stays where it belongs, and the layout hides it while the edge cuts it
        // too: a name slid away from a half-seen owner reads as that of whatever it has come to lie over.
        const bool ownerWhole =
            body && body->min.x >= 0 && body->max.x <= screen.x && body->min.y >= 0 && body->max.y <= screen.y;
        const Vec3 was = Object().LocalPosition();
        Object().SetPosition(Vec3(ownerWhole ? KeepOnScreen(pixel, screen) : pixel, 0));
        const bool slid = Object().LocalPosition() != was;
        if (slid)
            textMeasured = false;
        // Kept on the screen, it slides by its text: it settles only once it stays where it was, by a text measured
        // there that holds still, for a slide worked out from another place may round another way.
        if (ownerWhole && (currentTextVisible || !textScaledAway) && (slid || !textMeasured))
            return false;
    }
    return !cameIntoOrOutOfView;
}

void WorldObjectInterfaceView::Remember(Vec3 worldPosition) {
    if (hasFollowed && followedPosition == worldPosition)
        return;
    hasFollowed = true;
    followedPosition = worldPosition;
    ShareWithPlacer();
}

void WorldObjectInterfaceView::Follow(Vec3 worldPosition) {
    Remember(worldPosition);
    // Under no layout, nothing places it later: it is placed now.
    if (!layout && followed)
        if (const Camera* camera = Camera::Main(Scenes())) {
            const ScreenProjection projection = camera->Projection();
            Place(projection, projection.ToViewport(PointSeenBy()));
        }
}

void WorldObjectInterfaceView::SetFollowed(bool value) {
    followed = value;
    ShareWithPlacer();
}

void WorldObjectInterfaceView::SetHeight(float value) {
    height = value;
    ShareWithPlacer();
}

NamePlateLayout* WorldObjectInterfaceView::Placer() {
    if (!layout && !IsDestroyed())
        if (SceneObject* parent = Object().Parent())
            if (auto* const above = parent->GetComponent<NamePlateLayout>(); above && !above->IsDestroyed()) {
                // A text measured under another layout was measured against another canvas.
                layout = above;
                textMeasured = false;
            }
    return layout;
}

void WorldObjectInterfaceView::ShareWithPlacer() {
    // Until its owner has told where it stands, there is nothing to place it over.
    NamePlateLayout* placer = hasFollowed ? Placer() : nullptr;
    if (!placer)
        return;
    const NamePlatePlacer::Plate shared{.point = followedPosition + Axis::up * height,
                                        .followed = followed,
                                        .active = switchedOn,
                                        .mayBeInView = contentInView.value_or(true),
                                        .view = this};
    if (placeSlot)
        placer->UpdatePlaced(*placeSlot, shared);
    else
        placeSlot = placer->AddPlaced(shared);
}

void WorldObjectInterfaceView::Unsettle() const {
    if (layout && placeSlot)
        layout->Unsettle(*placeSlot);
}

void WorldObjectInterfaceView::Stir() const {
    if (layout && layoutIndex)
        layout->Stir(*layoutIndex);
}

void WorldObjectInterfaceView::SwitchedOnOrOff() {
    switchedOn = Object().IsActiveSelf();
    ForgetText();
    ShareWithPlacer();
}

void WorldObjectInterfaceView::OnDestroyed() {
    if (layout && placeSlot)
        layout->RemovePlaced(*std::exchange(placeSlot, std::nullopt));
    layout = nullptr;
}

void WorldObjectInterfaceView::MovePlaced(std::size_t slot) {
    placeSlot = slot;
}

void WorldObjectInterfaceView::LeaveLayout() {
    layout = nullptr;
    textMeasured = false;
    layoutIndex.reset();
    placeSlot.reset();
}

Vec2 WorldObjectInterfaceView::KeepOnScreen(Vec2 pixel, Vec2 screen) {
    const auto text = TextRect();
    if (!text)
        return pixel;
    const Vec2 at(Object().Position());
    const float left = at.x - text->min.x, right = text->max.x - at.x, top = text->max.y - at.y;
    const float edgeMargin = layout ? layout->EdgeMargin() : NamePlateLayout::defaultEdgeMargin;
    const float margin = (edgeMargin + slideInside) * Canvas::ScaleFor(screen);
    if (left + right + 2 * margin <= screen.x)
        pixel.x = glm::clamp(pixel.x, margin + left, screen.x - margin - right);
    pixel.y = std::min(pixel.y, screen.y - margin - top);
    return pixel;
}

void WorldObjectInterfaceView::ForgetText() {
    textMeasured = false;
    Unsettle();
}

bool WorldObjectInterfaceView::TextMayChange() {
    if (tweensMayPlay)
        tweensMayPlay = current.IsPlaying() || scaleSub.IsPlaying() || sizeDeltaSub.IsPlaying();
    return tweensMayPlay;
}

std::optional<Rect> WorldObjectInterfaceView::TextRect() {
    if (textMeasured && layout && measuredUnder == layout->CanvasChanges())
        return measuredText;
    const auto measured = [this]() -> std::optional<Rect> {
        // Text that is shrinking away is still drawn, and takes room until it has gone.
        const bool drawn = currentTextVisible || (!textScaledAway && textRoot->Object().LocalScale().y > 0);
        if (!drawn || !contentInView.value_or(false) || !Object().IsActiveInHierarchy())
            return std::nullopt;
        if (!textWidths)
            textWidths = {labelText->PreferredWidth(), subLabelText->PreferredWidth()};
        Rect box = TextBoxOf(textWidths->x, *labelRect);
        if (subLabelText->Object().IsActiveSelf())
            box = Union(box, TextBoxOf(textWidths->y, *subLabelRect));
        if (box.IsEmpty())
            return std::nullopt;
        return box;
    };
    measuredText = measured();
    // Only a layout tells when the canvas changes; while the plate grows or shrinks, its box moves on its own.
    textMeasured = layout && !TextMayChange();
    if (textMeasured)
        measuredUnder = layout->CanvasChanges();
    return measuredText;
}

std::optional<Rect> WorldObjectInterfaceView::ShownRect() {
    std::optional<Rect> shown = TextRect();
    const std::optional<Rect> mark = MarkRect();
    if (!mark)
        return shown;
    return shown ? Union(*shown, *mark) : *mark;
}

std::optional<Rect> WorldObjectInterfaceView::MarkRect() const {
    if (!markShown || !contentInView.value_or(false) || !objectiveView->IsActiveInHierarchy())
        return std::nullopt;
    return RectOf(*objectiveView).ScreenRect();
}

std::optional<Rect> WorldObjectInterfaceView::HeadMarkRect(const Camera& camera) const {
    std::optional<CanvasSight> sight;
    return HeadMarkRect(camera, sight);
}

std::optional<Rect> WorldObjectInterfaceView::HeadMarkRect(const Camera& camera,
                                                           std::optional<CanvasSight>& sight) const {
    const Ref<RectTransform> face = headMark.Lock();
    if (!face || !contentInView.value_or(false) || !face->Object().IsActiveInHierarchy())
        return std::nullopt;
    const HeadMarkHolders& holders = HeadMarkHoldersOf(*face);
    // One whose middle lies off the screen is not drawn.
    if (const Ref<StaysWholeOnScreen> whole = holders.whole.Lock(); whole && !whole->IsShown())
        return std::nullopt;
    const Ref<Canvas> canvas = holders.canvas.Lock();
    if (!sight)
        sight.emplace(camera);
    const Rect rect = StaysWholeOnScreen::OnScreen(*face, *canvas, *sight);
    return rect.IsEmpty() ? std::nullopt : std::optional(rect);
}

const WorldObjectInterfaceView::HeadMarkHolders&
WorldObjectInterfaceView::HeadMarkHoldersOf(const RectTransform& face) const {
    HeadMarkHolders& kept = headMarkHolders;
    const SceneObject& object = face.Object();
    // One found on no holder is looked for again, lest one be added since.
    if (kept.face == &face && kept.under == object.Parent() && kept.whole.Lock() && kept.canvas.Lock())
        return kept;
    kept.face = &face;
    kept.under = object.Parent();
    kept.whole = object.GetComponentInParent<StaysWholeOnScreen>();
    kept.canvas = object.GetComponentInParent<Canvas>();
    return kept;
}

std::optional<Rect> WorldObjectInterfaceView::BodyRect() const {
    return contentInView.value_or(false) && Object().IsActiveInHierarchy() ? body : std::nullopt;
}

std::optional<std::pair<Rect, float>> WorldObjectInterfaceView::PutAwayOwner(const Camera& camera) const {
    if (!ownerShown || !hasFollowed || Object().IsActiveInHierarchy())
        return std::nullopt;
    const ScreenProjection projection = camera.Projection();
    const Vec3 point = projection.ToViewport(PointSeenBy());
    if (!IsInViewAt(point))
        return std::nullopt;
    const auto figure = FigureAt(projection, point);
    return figure ? std::optional(std::pair(*figure, point.z)) : std::nullopt;
}

std::optional<Rect> WorldObjectInterfaceView::FigureAt(const ScreenProjection& projection, Vec3 point, float across,
                                                       Vec3 right) const {
    const Vec2 screen = projection.PixelSize();
    const Vec3 feet = projection.ToViewport(followedPosition);
    // What it reaches across at its feet, as the camera sees it there; without a reach, a share of its drawn height.
    const float halfWidth =
        across > 0 ? std::abs(projection.ToViewport(followedPosition + right * across).x - feet.x) * screen.x
                   : 0.5f * bodyAspect * std::abs(point.y - feet.y) * screen.y;
    return FigureBetween(point, feet, screen, halfWidth);
}

std::optional<Rect> WorldObjectInterfaceView::DrawnBodyRect(const Camera& camera) const {
    if (!BodyRect() || reach <= 0)
        return BodyRect();
    const ScreenProjection projection = camera.Projection();
    return FigureAt(projection, projection.ToViewport(PointSeenBy()), reach, camera.Object().Right());
}

std::optional<Rect> WorldObjectInterfaceView::DrawnHeadRect(const ScreenProjection& projection) const {
    if (!head || !BodyRect())
        return std::nullopt;
    // Measured later than the body was placed, after the camera or its owner may have moved, it is moved back by as far
    // as the plate's point has moved on the screen since: it stands where the body does.
    const Vec3 now = projection.ToViewport(PointSeenBy());
    const std::optional<Rect> drawn = now.z > 0 ? head(projection) : std::nullopt;
    if (!drawn)
        return std::nullopt;
    const Vec2 by = (Vec2(placedAt) - Vec2(now)) * projection.PixelSize();
    return Rect{drawn->min + by, drawn->max + by};
}

void WorldObjectInterfaceView::KeepReadable(float leastPixels, float unit) {
    if (contentInView.value_or(false))
        ApplyReadability(leastPixels, unit);
    else
        pendingReadability = Readability{leastPixels, unit};
}

void WorldObjectInterfaceView::ApplyReadability(float leastPixels, float unit) {
    // The layout asks each frame; the sizes of the lines never change, so the same request gives the same scale.
    const Readability asked{leastPixels, unit};
    if (appliedReadability == asked)
        return;
    appliedReadability = asked;
    // Only the lines drawn count: a name without a second line is enlarged as far as its own line needs.
    const float smallest =
        (subLabel->Object().IsActiveSelf() ? std::min(label->FontSize(), subLabel->FontSize()) : label->FontSize()) *
        unit;
    const float scale = smallest > 0 ? std::max(1.0f, leastPixels / smallest) : 1;
    if (content->LocalScale().y != scale) {
        content->SetLocalScale(scale);
        ForgetText();
    }
}

CanvasGroup* WorldObjectInterfaceView::BackdropGroup() const {
    if (!backdropGroup)
        backdropGroup = backdrop ? WeakRef<CanvasGroup>(backdrop->GetComponent<CanvasGroup>()) : WeakRef<CanvasGroup>();
    const Ref<CanvasGroup> group = backdropGroup->Lock();
    return group.Get();
}

float WorldObjectInterfaceView::BackdropAlpha() const {
    if (backdropShown)
        return *backdropShown;
    const auto* const group = BackdropGroup();
    return group && backdrop->Object().IsActiveSelf() ? group->Alpha() : 0;
}

void WorldObjectInterfaceView::SetBackdropAlpha(float alpha) {
    // Hidden, and to stay hidden: there is nothing to change.
    if (backdropShown == 0.0f && !(alpha > 0))
        return;
    auto* const group = BackdropGroup();
    if (!group)
        return;
    group->SetAlpha(alpha);
    backdrop->Object().SetActive(alpha > 0);
    backdropShown = backdrop->Object().IsActiveSelf() ? group->Alpha() : 0;
    if (!(alpha > 0))
        return;
    // It spans the lines as they are drawn, centred at the foot of the text, whose lines stand at its foot too.
    const bool twoLines = subLabel->Object().IsActiveSelf();
    const float room = textRoot->Size().x;
    float width = std::min(label->PreferredWidth(), room);
    float height = label->FittedLineSpacing();
    if (twoLines) {
        width = std::max(width, std::min(subLabel->PreferredWidth(), room));
        height += subLabel->FittedLineSpacing();
    }
    backdrop->SetWidth(width + 2 * backdropPadding.x);
    backdrop->SetHeight(height + 2 * backdropPadding.y);
    backdrop->SetAnchoredPosition({0, -backdropPadding.y});
}

CanvasGroup* WorldObjectInterfaceView::HeadMarkGroup() const {
    const Ref<RectTransform> face = headMark.Lock();
    if (!face)
        return nullptr;
    // Each mob that has noticed the hero is asked for it in each frame: it is looked for again only on another face,
    // or once the one found has gone.
    if (Ref<CanvasGroup> found = headMarkGroupOf == face.Get() ? headMarkGroup.Lock() : nullptr)
        return found.Get();
    CanvasGroup* const group = face->GetComponent<CanvasGroup>();
    headMarkGroupOf = face.Get();
    headMarkGroup = group;
    return group;
}

float WorldObjectInterfaceView::SmallestLinePixels() const {
    if (!contentInView.value_or(false))
        return 0;
    float smallest = labelRect->ScreenRect().Height();
    if (subLabel->Object().IsActiveSelf())
        smallest = std::min(smallest, subLabelRect->ScreenRect().Height());
    return std::max(0.0f, smallest);
}

void WorldObjectInterfaceView::SetLift(float pixels) {
    if (pixels == lift)
        return;
    Object().SetPosition(Object().Position() + Vec3(0, pixels - lift, 0));
    lift = pixels;
    ForgetText();
}

void WorldObjectInterfaceView::SetStemShown(bool shown, float across, float drop) {
    if (!stem)
        return;
    // One that leaves the text aside of the middle hangs straight down to over its point, and needs room for it.
    shown = shown && (across != 0 ? lift + drop > 0 : lift > 0 || slide != 0);
    // Its pixels for each unit of the plate, as the text is drawn now: measured only for a stem that shows, for the
    // layout asks every plate that it lays out, and most hang by none.
    float perUnit = 0;
    if (shown) {
        const float units = textRoot->Size().y * content->LocalScale().y;
        perUnit = units > 0 ? textRoot->ScreenRect().Height() / units : 0;
        shown = perUnit > 0;
    }
    // A stem that stays hidden is not looked at.
    if (stemShown != shown) {
        stem->Object().SetActive(shown);
        stemShown = shown;
    }
    if (!shown)
        return;
    // From the foot of the text down to where the plate would stand had it neither risen nor slid, and `drop` below.
    const float foot = RectOf(*content).AnchoredPosition().y;
    const Vec2 down((-slide - across) / perUnit, -foot - (lift + drop) / perUnit);
    stem->SetAnchoredPosition({across / perUnit, foot});
    stem->SetHeight(glm::length(down));
    // Hung aslant, it turns about its top, where it leaves the text.
    stem->Object().SetLocalRotation(AngleAxis(glm::degrees(std::atan2(down.x, -down.y)), Axis::forward));
}

void WorldObjectInterfaceView::SetSlide(float pixels) {
    if (pixels == slide)
        return;
    Object().SetPosition(Object().Position() + Vec3(pixels - slide, 0, 0));
    slide = pixels;
    ForgetText();
}

bool WorldObjectInterfaceView::IsReadable() const {
    if (readableAtRest && !tweensMayPlay)
        return *readableAtRest;
    // Its lines are squeezed into the text's height while that grows or shrinks.
    const bool squeezed = textRoot->SizeDelta().y < readableScale * startHeight;
    const bool readable =
        !squeezed && Object().LocalScale().y >= readableScale && textRoot->Object().LocalScale().y >= readableScale;
    if (!tweensMayPlay)
        readableAtRest = readable;
    return readable;
}

void WorldObjectInterfaceView::TweensStarted() {
    tweensMayPlay = true;
    readableAtRest.reset();
}

bool WorldObjectInterfaceView::StaysBlank() const {
    // Text that is scaled away shows again only once it is made visible, and a quest's mark over its owner may come and
    // go on its own.
    return !currentTextVisible && textScaledAway && !markShown && !alarmed && !headMark.Lock();
}

bool WorldObjectInterfaceView::IsLeaving() const {
    return !isActive || (!currentTextVisible && textRoot->Object().LocalScale().y > 0);
}

void WorldObjectInterfaceView::SetFocus(bool value) {
    if (std::exchange(focus, value) == value)
        return;
    UpdateTextVisibility(focus);
    if (isActive) {
        current.Kill();
        current = TweenScale(this, focus ? focusedScale : 1.0f, 0.4f);
        TweensStarted();
        ForgetText();
    }
}

void WorldObjectInterfaceView::SetColor(Color color, Color subLabelColor) {
    label->SetColor(color);
    subLabel->SetColor(subLabelColor);
}

void WorldObjectInterfaceView::SetDetailed(bool showDetailed) {
    detailedViewActive = showDetailed;
    UpdateTextVisibility();
}

void WorldObjectInterfaceView::SetDistantTextVisible(bool visible) {
    distantTextVisible = visible;
    UpdateTextVisibility();
}

void WorldObjectInterfaceView::UpdateTextVisibility(bool focused) {
    const bool visible = (focus || detailedViewActive) && distantTextVisible;
    // The one the hero deals with shows its name as the button shows it: a name that has only begun to grow, as one
    // that came near in the same step, grows at once, not a second later.
    const bool promptly = focused && visible && textRoot->Object().LocalScale().y < 1;
    if (std::exchange(currentTextVisible, visible) == visible && !promptly)
        return;
    ForgetText();
    Stir();
    scaleSub.Kill();
    sizeDeltaSub.Kill();
    textScaledAway = false;
    const float growSeconds = promptly ? focusedGrowSeconds : 1;
    scaleSub = visible ? TweenScale(textRoot, 1, growSeconds).SetDelay(promptly ? 0 : 1)
                       : TweenScale(textRoot, 0, 1).SetDelay(fadeSeconds).OnComplete([this] {
                             textScaledAway = !(textRoot->Object().LocalScale().y > 0);
                             ForgetText();
                         });
    sizeDeltaSub =
        TweenHeight(textRoot, visible ? startHeight : 0, visible ? growSeconds : 1).SetDelay(visible ? 0 : fadeSeconds);
    TweensStarted();
}

} // namespace tolvaris
