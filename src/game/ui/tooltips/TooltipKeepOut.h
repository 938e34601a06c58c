#pragma once

#include "engine/scene/Component.h"

namespace tolvaris {

class SceneManager;

/// Marks what tooltips keep clear of: always when it is required (the tab bar, the button that closes what a tooltip
/// is over), and otherwise where the screen has room for them elsewhere. A widget is kept clear of by its rectangle;
/// a thing of the world, such as the hero, by a box of its size standing where it stands.
class TooltipKeepOut final : public Component {
public:
    bool IsRequired() const { return required; }
    void SetRequired(bool value) { required = value; }
    /// Whether it fades under a card that covers it, as the HUD does: cards keep off it wherever they find room clear
    /// of everything else, and lie over it before they cover anything else that they keep clear of.
    bool Yields() const { return yields; }
    /// Whether the cards of popups that may stand elsewhere, such as an item's, keep clear of it too.
    bool KeepsPopupsOut() const { return keepsPopupsOut; }
    void SetKeepsPopupsOut(bool value) { keepsPopupsOut = value; }
    /// Width and height in the world's units; without them the object's own widget counts.
    void SetWorldSize(Vec2 size) { worldSize = size; }
    /// For what its owner measures each frame, such as a name plate's text: in screen pixels, none while nothing of it
    /// shows. It then takes the place of the widget or the size in the world.
    void SetMeasuredRect(std::optional<Rect> pixels) { measured = pixels; }
    /// In screen pixels; none when it is out of sight or has no rectangle.
    std::optional<Rect> ScreenRect() const;
    /// Where the hero stands on the screen, by the mark that keeps popups out too; none while he is out of sight.
    static std::optional<Rect> HeroOnScreen(const SceneManager& scenes);

private:
    bool required = false;
    bool yields = false;
    Vec2 worldSize{0};
    /// Set in a template whose owner measures it.
    bool measures = false;
    SCENE_MEMBERS(TooltipKeepOut, Component, required, yields, worldSize, measures)

    std::optional<Rect> measured;
    bool keepsPopupsOut = false;
};

} // namespace tolvaris
