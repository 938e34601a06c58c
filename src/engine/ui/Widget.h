#pragma once

#include "engine/ui/RectTransform.h"

namespace tolvaris {

class Painter;
class UiSystem;
struct PaintState;

/// A component that gives a rectangle its look or its behaviour. Its object gets a RectTransform if it has none.
class Widget : public Component {
public:
    /// Also after the widget is destroyed.
    RectTransform& GetRectTransform() const { return rectTransform ? *rectTransform : RectOf(*this); }

    /// The room that the widget asks for within the padding.
    virtual float PreferredWidth() { return 0; }
    virtual float PreferredHeight(float /*width*/) { return 0; }
    /// Whether it stops taps by nature.
    virtual bool IsSolid() const { return false; }
    /// Whether the controls at and below it ignore the taps that they take, for now.
    virtual bool HoldsControlsBack() const { return false; }

    /// Changes how the whole object and everything below it is painted.
    virtual void Affect(PaintState& /*state*/) const {}
    /// Paints under and over the children. Neither may change the scene.
    virtual void Paint(Painter& /*painter*/) {}
    virtual void PaintOverChildren(Painter& /*painter*/) {}

    struct ChildClip {
        Rect rect;
        Insets softness;
        /// Of children in the flow that cross the edge of `rect`, over all that they draw alike.
        float cutOpacity = 1;
        /// How opaque children are drawn right at each edge of `rect`, where they have faded over `softness`.
        Insets faintest;
    };
    /// Outside it, children are neither seen nor tapped. Asked of disabled widgets too.
    virtual std::optional<ChildClip> ClipOfChildren() const { return std::nullopt; }

    /// What a player would read or notice here, for a dump of the screen.
    virtual std::string Describe() const { return {}; }

protected:
    void OnLoaded() override;
    void OnDestroyed() override;

    UiSystem& Ui() const;

    /// Assigns unless the widget is destroyed, and answers whether that changed anything.
    template <class T>
    bool Change(T& member, std::type_identity_t<T> value) {
        if (IsDestroyed() || member == value)
            return false;
        member = std::move(value);
        return true;
    }

private:
    Ref<RectTransform> rectTransform;

    SCENE_MEMBERS(Widget, Component)
};

/// A widget with one main colour.
class Graphic : public Widget {
public:
    /// White until one is set.
    Color GetColor() const { return color.value_or(Color::White()); }
    void SetColor(Color value) { Change(color, value); }
    float Alpha() const { return GetColor().a; }
    void SetAlpha(float value) { SetColor(GetColor().WithAlpha(value)); }

protected:
    bool HasColor() const { return color.has_value(); }

private:
    std::optional<Color> color;

    SCENE_MEMBERS(Graphic, Widget, color)
};

/// A widget that the player operates.
class Control : public Graphic {
public:
    /// A control that is not interactable is greyed out and ignores the taps that it takes.
    bool IsInteractable() const { return interactable; }
    void SetInteractable(bool value) { Change(interactable, value); }
    /// Interactable, enabled, and under no canvas group that forbids it.
    bool AcceptsInput() const;

    void Affect(PaintState& state) const override;
    std::string Describe() const override { return interactable ? "" : "not interactable"; }

private:
    bool interactable = true;
    /// Whether it is greyed out when not interactable.
    bool greysOut = true;

    SCENE_MEMBERS(Control, Graphic, interactable, greysOut)
};

} // namespace tolvaris
