#pragma once

#include "game/overlay/levelup/LevelUpPopupPresenter.h"
#include "game/ui/popups/PopupViewBase.h"

namespace tolvaris {

class Button;
class Label;
class SkillIconView;

/// One line of what a level brings.
class LevelUpUnlockItemView final : public Component {
public:
    void ShowStats();
    void ShowSkill(const LevelUpUnlock& unlock);
    SkillIconView& SkillIcon() const { return *skillIconView; }

private:
    Ref<SceneObject> defaultLayout;
    Ref<SkillIconView> skillIconView;
    Ref<Label> text;
    Ref<SceneObject> newText;
    Ref<Label> newLabel;
    SCENE_MEMBERS(LevelUpUnlockItemView, Component, defaultLayout, skillIconView, text, newText, newLabel)
};

class LevelUpPopupView final : public PopupViewBase, public ILevelUpPopupView {
public:
    /// The first line is for the stats. Skills for which no line is left are not shown.
    void Initialize(int level, const std::vector<LevelUpUnlock>& unlocks) override;

private:
    void OnLoaded() override;

    Ref<Label> levelNumber;
    std::vector<Ref<LevelUpUnlockItemView>> unlockItems;
    Ref<Button> closeButton;
    SCENE_MEMBERS(LevelUpPopupView, PopupViewBase, levelNumber, unlockItems, closeButton)
};

} // namespace tolvaris
