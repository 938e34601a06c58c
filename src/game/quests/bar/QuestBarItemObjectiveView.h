#pragma once

#include "engine/anim/Curve.h"
#include "engine/scene/Component.h"
#include "game/state/Forward.h"

namespace tolvaris {

class Image;
class Label;
class LoadingScreenPresenter;
class QuestObjectiveIconView;

/// One objective on the quest bar. New progress waits until the player can see it, and then arrives with a pulse.
class QuestBarItemObjectiveView final : public Component {
public:
    void SetLoadingScreen(Ref<LoadingScreenPresenter> cover) { loadingScreen = std::move(cover); }
    /// Shows the objective as it stands, and follows its progress.
    void SetQuestObjective(std::shared_ptr<const ActiveQuestObjective> value);
    void OnProgressChanged(int progress) { targetProgress = progress; }

private:
    void OnUpdate() override;
    void OnDestroyed() override { subscription.Dispose(); }

    void Reset();
    Task<> UpdateProgressSequence(std::string text, Color color);
    void UpdatePulse();

    bool ShowsDone() const;
    std::string ShownText() const;
    Color ShownColor() const;
    float ShownShare() const;

    Ref<Image> fillImage;
    Ref<Label> label;
    Ref<QuestObjectiveIconView> icon;
    float updateScaleDuration = 0.2f;
    float updateScale = 1.1f;
    Curve updateScaleCurve;
    float updateLabelPreDelay = 0.2f;
    float updateLabelPostDelay = 0.5f;
    SCENE_MEMBERS(QuestBarItemObjectiveView, Component, fillImage, label, icon, updateScaleDuration, updateScale,
                  updateScaleCurve, updateLabelPreDelay, updateLabelPostDelay)

    Ref<LoadingScreenPresenter> loadingScreen;
    std::shared_ptr<const ActiveQuestObjective> objective;
    Subscription subscription;
    int targetProgress = 0;
    int currentProgress = 0;
    float updatesTimer = 0;
    int updatesInSequence = 0;
};

} // namespace tolvaris
