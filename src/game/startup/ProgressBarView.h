#pragma once

#include "engine/anim/Curve.h"
#include "game/startup/IProgressBarView.h"
#include "game/ui/ViewBase.h"

namespace tolvaris {

class Image;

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
