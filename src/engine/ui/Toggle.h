#pragma once

#include "engine/ui/Button.h"

namespace tolvaris {

enum class ToggleLook : unsigned char { Switch, Checkbox, None };
BOOST_DESCRIBE_ENUM(ToggleLook, Switch, Checkbox, None)

/// A button that is on or off. It paints a switch or a checkbox at its left edge, in its colour when on.
class Toggle : public Button {
public:
    Event<bool> valueChanged;

    bool IsOn() const { return isOn; }
    void SetIsOn(bool value);
    void SetIsOnWithoutNotify(bool value);

    void Click() override;
    void Paint(Painter& painter) override;
    std::string Describe() const override { return isOn ? "on" : "off"; }

protected:
    void OnLoaded() override;

private:
    bool isOn = false;
    ToggleLook look = ToggleLook::Switch;
    Color offColor = Color::Black();
    Color markColor;
    /// Active exactly while the toggle is on.
    OptionalRef<SceneObject> checkmark;

    double flipTime = -1;

    SCENE_MEMBERS(Toggle, Button, isOn, look, offColor, markColor, checkmark)
};

} // namespace tolvaris
