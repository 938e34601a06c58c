/*
 * Implements the presenter's view interface as a scene component. The widgets are scene members,
 * and the per-class lists run in parallel: one HeroClass value picks the button, mark, figure and
 * description that belong together.
 */
#pragma once

#include "engine/anim/Tween.h"
#include "engine/scene/Component.h"
#include "game/startup/heroes/CreateHeroScreenPresenter.h"

namespace tolvaris {

class Button;
class Label;
class SimpleButton;
class TextField;

class CreateHeroScreenView final : public Component, public ICreateHeroScreenView {
public:
    void SetSelectedHeroClass(HeroClass heroClass) override;
    void SetCreateHeroEnabled(bool enabled) override;
    void SetRefusal(const std::string& message) override;

private:
    void OnLoaded() override;
    void SetRandomHeroName();

    Ref<SimpleButton> backButton;
    Ref<SimpleButton> createButton;
    Ref<TextField> nameField;
    Ref<Button> randomNameButton;
    Ref<Label> selectedClassLabel;
    Ref<Label> classLabel;
    Ref<Label> refusalLabel;
    /// Each list is in the order of HeroClass.
    std::vector<Ref<SimpleButton>> classButtons;
    // ShowOnly picks from this list and the next two by class, so a new class needs an entry in
    // each, at the same position as its button.
    std::vector<Ref<SceneObject>> selectionMarks;
    std::vector<Ref<SceneObject>> figures;
    std::vector<Ref<SceneObject>> descriptions;
    // The shake is left out because it is made at run time, by the first selection.
    SCENE_MEMBERS(CreateHeroScreenView, Component, backButton, createButton, nameField, randomNameButton,
                  selectedClassLabel, classLabel, refusalLabel, classButtons, selectionMarks, figures, descriptions)

    Tween classLabelShake;
};

} // namespace tolvaris
