#pragma once

#include "engine/scene/Component.h"
#include "game/quests/bar/QuestBarPresenter.h"

namespace tolvaris {

class Button;
class Label;

class QuestBarToggleView final : public Component, public IQuestBarToggleView {
public:
    void UpdateState(QuestToggleState state, int count, int total) override;

private:
    void OnLoaded() override;

    Ref<Label> label;
    Ref<Button> toggleButton;
    /// An arrow that points right when it is not turned.
    Ref<SceneObject> indicator;
    SCENE_MEMBERS(QuestBarToggleView, Component, label, toggleButton, indicator)
};

} // namespace tolvaris
