#include "engine/ui/RectTransform.h"

#include "engine/scene/SceneManager.h"
#include "engine/ui/LayoutSolver.h"
#include "engine/ui/PointerHandlers.h"
#include "engine/ui/UiSystem.h"

namespace tolvaris {

template <class T>
void RectTransform::ChangeLayout(T& member, const T& value) {
    if (IsDestroyed() || member == value)
        return;
    member = value;
    MarkLayoutStale();
}

Rect RectTransform::GetRect() {
    UpdateLayout();
    return LastRect();
}

std::array<Vec3, 4> RectTransform::WorldCorners() {
    const auto [min, max] = GetRect();
    const auto corner = [this](float x, float y) { return Object().TransformPoint({x, y, 0}); };
    return {corner(min.x, min.y), corner(min.x, max.y), corner(max.x, max.y), corner(max.x, min.y)};
}

Rect RectTransform::ScreenRect() {
    Rect box{Vec2(unlimited), Vec2(-unlimited)};
    for (const Vec3& corner : WorldCorners())
        box = {glm::min(box.min, Vec2(corner)), glm::max(box.max, Vec2(corner))};
    return box;
}

Vec2 RectTransform::ScreenToLocal(Vec2 pixel) {
    UpdateLayout();
    return Object().InverseTransformPoint(Vec3(pixel, 0));
}

Vec2 RectTransform::AnchoredPosition() const {
    const Vec2 position = Object().LocalPosition();
    return position == writtenPosition ? offset : position - reference;
}

void RectTransform::SetAnchoredPosition(Vec2 value) {
    if (IsDestroyed())
        return;
    offset = value;
    Reposition();
}

Vec2 RectTransform::SizeDelta() {
    Vec2 delta = Size();
    for (int axis = 0; axis < 2; ++axis)
        if (anchor && anchor->Stretches(axis))
            delta[axis] = -margin.Total()[axis];
    return delta;
}

void RectTransform::SetSizeDelta(Vec2 value) {
    const Vec2 shrink = -value - margin.Total();
    const Vec2 before = shrink * Pivot();
    const Vec2 after = shrink - before;
    if (anchor && anchor->Stretches(0))
        SetMargin({margin.left + before.x, margin.top, margin.right + after.x, margin.bottom});
    else
        SetWidth(value.x);
    if (anchor && anchor->Stretches(1))
        SetMargin({margin.left, margin.top + after.y, margin.right, margin.bottom + before.y});
    else
        SetHeight(value.y);
}

void RectTransform::SetWidth(std::optional<float> value) {
    ChangeLayout(width.value, value);
}

void RectTransform::SetHeight(std::optional<float> value) {
    ChangeLayout(height.value, value);
}

Vec2 RectTransform::PreferredSize() {
    const float presentWidth = Size().x;
    return {LayoutSolver::ContentWidth(*this), LayoutSolver::ContentHeight(*this, presentWidth)};
}

void RectTransform::SetAnchors(Vec2 min, Vec2 max) {
    if (IsDestroyed())
        return;
    const bool leavesFlow = !anchor;
    anchor = Anchor{min, max, Pivot()};
    MarkLayoutStale();
    // The parent's layout no longer makes room for it.
    if (RectTransform* const parent = leavesFlow && Object().IsActiveSelf() ? ParentRect() : nullptr)
        parent->MarkLayoutStale();
}

void RectTransform::SetPivot(Vec2 value) {
    ChangeLayout(pivot, std::optional(value));
}

void RectTransform::SetMargin(const Insets& value) {
    ChangeLayout(margin, value);
}

void RectTransform::SetPadding(const Insets& value) {
    ChangeLayout(padding, value);
}

bool RectTransform::TakesTaps() const {
    if (takesTaps)
        return *takesTaps && (widgets.empty() || std::ranges::any_of(widgets, &Widget::IsEnabled));
    return std::ranges::any_of(widgets, [](Widget* widget) { return widget->IsEnabled() && widget->IsSolid(); }) ||
           Object().GetComponent<IPointerHandler>();
}

bool RectTransform::IsInFlow() const {
    const RectTransform* const parent = anchor ? nullptr : ParentRect();
    return parent && parent->layout != LayoutKind::Stack;
}

RectTransform* RectTransform::ParentRect() const {
    const SceneObject* const parent = Object().Parent();
    return parent && !isCanvas ? Of(*parent) : nullptr;
}

UiSystem& RectTransform::Ui() {
    return ui ? *ui : *(ui = &Scenes().System<UiSystem>());
}

std::uint64_t RectTransform::LayoutEpoch() const {
    return ui ? ui->layoutEpoch : noEpoch;
}

void RectTransform::ForgetLaidOut() {
    // One that went may outlive its game, whose UiSystem it must not read then.
    if (IsDestroyed() || laidOutAt != LayoutEpoch())
        return;
    laidOutAt = 0;
    for (const Ref<SceneObject>& child : Object().Children())
        if (RectTransform* const rect = Of(*child))
            rect->ForgetLaidOut();
}

void RectTransform::MarkLayoutStale() {
    stale = true;
    ForgetLaidOut();
    contentWidth.reset();
    contentHeight.reset();
    RectTransform* const parent = Object().IsActiveSelf() ? ParentRect() : nullptr;
    if (!parent)
        return;
    // Neither the parent's size nor its other children depend on an anchored rectangle, so the parent stays as it is:
    // a name plate that changes lays out itself and not the thousands of others on its canvas. Below something that is
    // switched off nothing is laid out until it is back, so there the parent is marked instead: a queue would keep
    // every rectangle that came and went in the meantime.
    if (anchor && Object().IsActiveInHierarchy())
        parent->LayOutLater(*this);
    else
        parent->MarkLayoutStale();
}

void RectTransform::LayOutLater(RectTransform& child) {
    if (child.pendingIn == this)
        return;
    child.pendingIn = this;
    // A child waiting to be laid out moves neither this rectangle nor its other children: those stay laid out, and
    // this one finds the child in `pending` when asked.
    pending.emplace_back(&child);
    // A stale rectangle has told its parent already.
    RectTransform* const parent = !stale && Object().IsActiveSelf() ? ParentRect() : nullptr;
    if (parent)
        parent->LayOutLater(*this);
}

void RectTransform::UpdateLayout() {
    // A crowd's name plates ask for their rectangles several times a frame, each up a chain of its own.
    if (IsDestroyed() || (laidOutAt == LayoutEpoch() && pending.empty()))
        return;
    UiSystem& system = Ui();
    const std::uint64_t epoch = system.layoutEpoch;
    RectTransform* const parent = ParentRect();
    if (parent)
        parent->UpdateLayout();
    // The parent's layout passes over children that are switched off.
    if (stale || !pending.empty()) {
        LayoutSolver solver(system.layoutCount);
        if (stale)
            solver.LayOutAlone(*this, parent);
        else
            solver.LayOutPending(*this);
    }
    // Laying out may have marked something anew, which the next call finds.
    if (system.layoutEpoch == epoch && !stale && pending.empty() && (!parent || parent->laidOutAt == epoch))
        laidOutAt = epoch;
}

void RectTransform::OnLoaded() {
    // A rectangle that comes may cut others off from their canvas or join them to another.
    if (UiSystem* const system = Scenes().FindSystemIfAny<UiSystem>()) {
        ui = system;
        ++system->layoutEpoch;
    }
}

void RectTransform::OnEnabled() {
    // What changed below it while it was off was laid out by no one.
    ForgetLaidOut();
    GiveParentARectangle();
}

void RectTransform::OnParentChanged() {
    placed = false;
    pendingIn = nullptr;
    MarkLayoutStale();
    GiveParentARectangle();
}

/// A plain object between widgets would cut those below it off from their canvas.
void RectTransform::GiveParentARectangle() {
    SceneObject* const parent = Object().Parent();
    if (!parent || isCanvas || ParentRect() || !parent->GetComponentInParent<RectTransform>())
        return;
    RectTransform& added = parent->AddComponent<RectTransform>();
    added.GiveParentARectangle();
    if (!added.IsInFlow())
        added.SetAnchors(Vec2(0), Vec2(1));
    added.MarkLayoutStale();
}

void RectTransform::Reposition() {
    writtenPosition = reference + offset;
    Object().SetLocalPosition(Vec3(writtenPosition, Object().LocalPosition().z));
}

void RectTransform::SetScrollOffset(Vec2 value) {
    const Vec2 change = value - std::exchange(scrollOffset, value);
    if (change == Vec2(0))
        return;
    for (RectTransform* const child : LayoutSolver::FlowChildren(*this)) {
        child->reference += change;
        child->Reposition();
    }
}

RectTransform& RectOf(const SceneObject& object) {
    return object.RequireComponent<RectTransform>();
}

RectTransform& RectOf(const Component& component) {
    return RectOf(component.Object());
}

} // namespace tolvaris
