/*
 * Enters each widget in the list that its rectangle keeps, which the tree walks go through, and
 * settles when a control takes input and how it looks when it may not.
 */
#include "engine/ui/Widget.h"

#include "engine/scene/SceneManager.h"
#include "engine/ui/Painter.h"
#include "engine/ui/UiSystem.h"

#include <algorithm>

namespace tolvaris {
namespace {

constexpr Color disabledTint{0.56f, 0.6f, 0.74f, 1};

} // namespace

void Widget::OnLoaded() {
    rectTransform = &Object().GetOrAddComponent<RectTransform>();
    rectTransform->widgets.push_back(this);
    rectTransform->MarkLayoutStale();
}

void Widget::OnDestroyed() {
    // Null when `OnLoaded` never ran, and then there is no list to leave.
    if (!rectTransform)
        return;
    std::erase(rectTransform->widgets, this);
    rectTransform->MarkLayoutStale();
}

UiSystem& Widget::Ui() const {
    return Scenes().System<UiSystem>();
}

bool Control::AcceptsInput() const {
    // Starts at the control's own object, so a widget beside it can hold it back just as one on a
    // parent can.
    for (const SceneObject* object = &Object(); object; object = object->Parent())
        if (const RectTransform* const rect = RectTransform::Of(*object))
            if (std::ranges::any_of(rect->Widgets(), [](const Widget* widget) { return widget->HoldsControlsBack(); }))
                return false;
    return interactable && IsActiveAndEnabled();
}

void Control::Affect(PaintState& state) const {
    if (interactable || !greysOut)
        return;
    state.grey = 1;
    // Multiplied, so a tint or fade from further up stays in effect.
    state.tint = state.tint * disabledTint;
}

} // namespace tolvaris
