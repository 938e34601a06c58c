#pragma once

#include "engine/scene/Component.h"
#include "engine/ui/Sprite.h"
#include "game/world/interaction/WorldInteractionPresenter.h"

namespace tolvaris {

class Button;
class DebugLines;
class Image;
class IWorldObjectViewManager;
class Label;
class MobAggroIcon;

class WorldInteractionView final : public Component, public IWorldInteractionView {
public:
    void Initialize(const IWorldObjectViewManager& views, const IBlueprintProvider& blueprints,
                    const ClientState& state);

    void SetFocusedInteractable(Ref<IInteractable> interactable) override;
    void UpdateAggroedMobs(const std::vector<Ref<IInteractable>>& interactables, int energyCost) override;
    void SetEnergyCost(int cost) override;
    /// Shows the range of what has the focus.
    void DrawGuides(DebugLines& lines) const;

private:
    void OnLoaded() override;
    void OnUpdate() override;
    void OnDestroyed() override;

    bool FocusOnAggro() const { return !aggroList.empty(); }
    void OnButtonPressed();
    void OnButtonClicked();
    void ShowButton(const Sprite& icon, const std::string& text, int energyCost);
    void RefreshAffordability();

    Ref<Button> interactButton;
    Ref<SceneObject> buttonFrame;
    Ref<Label> buttonLabel;
    Ref<SceneObject> interactionMarker;
    /// For any other kind, an enemy encounter, a quest giver and a gather object.
    std::vector<Sprite> icons;
    /// Of a gather object, by its kind (none, fish, herbs, ore, chest, tree, quest): what the hero is about to do
    /// there. A kind without an entry shows the gather icon above.
    std::vector<Sprite> gatherIcons;
    Ref<Image> activeIcon;
    Ref<SceneObject> aggroMobRoot;
    Ref<SceneObject> energyCostRoot;
    Ref<Label> energyCostLabel;
    std::vector<Ref<MobAggroIcon>> aggroIcons;
    SCENE_MEMBERS(WorldInteractionView, Component, interactButton, buttonFrame, buttonLabel, interactionMarker, icons,
                  gatherIcons, activeIcon, aggroMobRoot, energyCostRoot, energyCostLabel, aggroIcons)

    const IWorldObjectViewManager* worldObjectViewManager = nullptr;
    const IBlueprintProvider* blueprintProvider = nullptr;
    const ClientState* clientState = nullptr;
    /// Kept while mobs chase the hero, to be shown again afterwards.
    Ref<IInteractable> currentInteractable;
    std::vector<Ref<IInteractable>> aggroList;
    int currentCost = 0;

    /// What the button showed when the finger went down: a mob that comes up meanwhile changes the look, not the tap.
    struct Target {
        Ref<IInteractable> interactable;
        std::vector<Ref<IInteractable>> aggroList;
    };
    std::optional<Target> pressedTarget;
};

} // namespace tolvaris
