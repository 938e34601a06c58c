#pragma once

#include "game/ui/popups/PopupViewBase.h"
#include "game/ui/popups/WorldObjectMessagePopupPresenter.h"

namespace tolvaris {

class Button;
class Label;

/// What the long and the short message share: a text, and two buttons that both mean OK.
class MessagePopupViewBase : public PopupViewBase, public IWorldObjectMessagePopupView {
public:
    void Initialize(const std::string& message, const std::string& header) override;

private:
    void OnLoaded() override;

    Ref<Label> messageText;
    Ref<Button> okButton;
    Ref<Button> closeButton;
    SCENE_MEMBERS(MessagePopupViewBase, PopupViewBase, messageText, okButton, closeButton)
};

class WorldObjectMessagePopupView final : public MessagePopupViewBase {
public:
    void Initialize(const std::string& message, const std::string& header) override;

private:
    Ref<Label> headerText;
    SCENE_MEMBERS(WorldObjectMessagePopupView, MessagePopupViewBase, headerText)
};

/// Has no header.
class WorldObjectShortMessagePopupView final : public MessagePopupViewBase {
    SCENE_MEMBERS(WorldObjectShortMessagePopupView, MessagePopupViewBase)
};

} // namespace tolvaris
