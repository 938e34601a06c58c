/*
 * A shared base answers the label and state calls of IButton through an engine button, and a final
 * class adds the click. The base raises no `clicked` itself, so a class derived from it must see
 * to that when it loads.
 */
#pragma once

#include "engine/scene/Component.h"
#include "game/ui/widgets/IButton.h"

namespace tolvaris {

class Button;
class Label;

/// What SimpleButton and HoldButton share. One without a label ignores SetLabel.
class LabelledButton : public Component, public IButton {
public:
    const std::string& GetLabel() const override;
    void SetLabel(const std::string& text) override;
    bool Interactable() const override;
    void SetInteractable(bool interactable) override;

protected:
    // Used without a check, unlike `label`, so it must be set.
    Ref<Button> button;
    OptionalRef<Label> label;
    SCENE_MEMBERS(LabelledButton, Component, button, label)
};

class SimpleButton final : public LabelledButton {
    void OnLoaded() override;

    SCENE_MEMBERS(SimpleButton, LabelledButton)
};

} // namespace tolvaris
