#pragma once

#include "engine/anim/Tween.h"
#include "engine/scene/Component.h"

namespace tolvaris {

/// The dot that marks something new on a button. It shakes now and then.
class PipBadgeView final : public Component {
public:
    void SetStatus(bool status);
    bool Status() const { return Object().IsActiveSelf(); }

private:
    void OnUpdate() override;

    Ref<SceneObject> visual;
    Ease introEase = Ease::OutBack;
    float shakeTimeLow = 5;
    float shakeTimeHigh = 20;
    int shakeVibrato = 8;
    float shakeStrength = 5;
    SCENE_MEMBERS(PipBadgeView, Component, visual, introEase, shakeTimeLow, shakeTimeHigh, shakeVibrato, shakeStrength)

    float shakeTimer = 1;
    Tween scaling;
};

} // namespace tolvaris
