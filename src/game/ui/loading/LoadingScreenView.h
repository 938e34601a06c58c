#pragma once

#include "core/Cancellation.h"
#include "engine/anim/Tween.h"
#include "engine/scene/Component.h"
#include "game/ui/loading/LoadingScreenPresenter.h"

namespace tolvaris {

class CanvasGroup;
class Image;
class RectTransform;

/// A coloured frame, a drifting background and a logo that fade in and out, in real time.
class LoadingScreenView final : public Component, public ILoadingScreenView {
public:
    Task<> Show(Color color) override;
    Task<> Show() override { return Show(defaultColor); }
    Task<> Hide() override;
    bool IsFullyHidden() const override { return isFullyHidden && hiddenTimer > extraHiddenDuration; }

private:
    void OnLoaded() override;
    void OnUpdate() override;

    /// Moves `progress` to 0 or 1 and waits one frame more. Gives false if a later call took over.
    Task<bool> FadeTo(float target, CancellationToken superseded);
    void Draw();
    void StartDrift();
    void SetImagesActive(bool active);

    float fadeDuration = 0.3f;
    Color defaultColor;
    std::vector<Ref<Image>> frameImages;
    /// The background is a picture made of several widgets.
    Ref<CanvasGroup> backgroundImage;
    Ref<RectTransform> logo;
    float startSize = 0;
    float endSize = 320;
    float startRotation = 0;
    Curve sizeCurve, rotationCurve, foregroundAlphaCurve, backgroundAlphaCurve;
    float extraHiddenDuration = 0.3f;
    SCENE_MEMBERS(LoadingScreenView, Component, fadeDuration, defaultColor, frameImages, backgroundImage, logo,
                  startSize, endSize, startRotation, sizeCurve, rotationCurve, foregroundAlphaCurve,
                  backgroundAlphaCurve, extraHiddenDuration)

    bool isShowing = false;
    bool isFullyHidden = true;
    float hiddenTimer = 0;
    float progress = 0;
    Color frameColor;
    Vec2 startPos;
    Tween moveTween;
    CancellationSource pendingHide;
    CancellationSource runningFade;
};

} // namespace tolvaris
