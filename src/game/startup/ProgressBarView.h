#pragma once

#include "engine/anim/Curve.h"
#include "game/ui/ViewBase.h"

namespace tolvaris {

class Image;

class IProgressBarView : public virtual IView {
public:
    /// Moves there from the value that is shown now.
    virtual void SetProgress(float progress, float overTimeInSeconds) = 0;
    virtual void ResetProgress(float progress) = 0;
};

class ProgressBarView final : public ViewBase, public IProgressBarView {
public:
    Task<> Show(CancellationToken) override;
    Task<> Hide(CancellationToken) override;
    void SetProgress(float progress, float overTimeInSeconds) override;
    void ResetProgress(float progress) override;

private:
    void OnUpdate() override;
    void Redraw();

    Ref<Image> fillImage;
    Curve curve;
    SCENE_MEMBERS(ProgressBarView, Component, fillImage, curve)

    float from = 0;
    float to = 0;
    float current = 0;
    /// How far the present move has come, from 0 to 1, and how long it takes.
    float time = 0;
    float duration = 1;
};

} // namespace tolvaris
