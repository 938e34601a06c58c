#pragma once

#include "engine/anim/Tween.h"
#include "engine/scene/Component.h"
#include "game/state/Forward.h"

namespace tolvaris {

class Button;
class Label;
class LoadingScreenPresenter;
class QuestBarItemObjectiveView;

/// One quest on the bar: its name and a row for each objective, or in the end one row that says where to hand it in.
class QuestBarItemView final : public Component {
public:
    Event<ActiveQuestPtr> clicked;
    Event<ActiveQuestPtr> locateClicked;

    void Initialize(const IBlueprintProvider& provider, const Ref<LoadingScreenPresenter>& loadingScreen);
    void SetQuest(ActiveQuestPtr value);
    const ActiveQuestPtr& Quest() const { return quest; }

    Button& LocateButton() const { return *locateButton; }
    void SetLocateButtonVisible(bool visible);

    /// While its quest waits for the server to let it go, the entry stands as it is and takes no tap: the quest is
    /// neither active nor gone, and nothing may be done with it.
    void SetWaiting(bool waiting);

    /// Unless `instant`, the entry slides away first, fading as it goes: its letters keep their size to the end.
    void Destroy(bool instant);

    /// Draws the eye to the entry, over and over.
    void SetQuestCompleted();
    /// Ends that at once.
    void ResetQuestCompleted();
    /// Ends that when each of its animations has come to rest.
    void ResetTweens();

private:
    void OnLoaded() override;
    void OnDestroyed() override { subs.Clear(); }

    void OnQuestObjectiveChanged();
    Task<> UpdateToReturnObjective();
    void SetReturnQuestObjective();
    Task<> DestroyOverTime();
    void Highlight(std::function<Tween()> round);
    Task<> Repeat(std::size_t slot, std::function<Tween()> round);

    Ref<Label> title;
    std::vector<Ref<QuestBarItemObjectiveView>> objectives;
    Ref<Button> button;
    Ref<Button> locateButton;
    /// What slides away.
    std::vector<Ref<SceneObject>> children;
    Ease destroyMoveEase = Ease::InBack;
    float destroyMoveAmount = -400;
    Ease destroyFadeEase = Ease::InQuad;
    float destroyDuration = 0.5f;
    SCENE_MEMBERS(QuestBarItemView, Component, title, objectives, button, locateButton, children, destroyMoveEase,
                  destroyMoveAmount, destroyFadeEase, destroyDuration)

    const IBlueprintProvider* blueprintProvider = nullptr;
    ActiveQuestPtr quest;
    Subscriptions subs;
    /// The running round of each highlight.
    std::vector<Tween> sequences;
    Color startColor;
    bool showingReturnObjective = false;
};

} // namespace tolvaris
