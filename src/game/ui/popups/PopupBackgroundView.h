#pragma once

#include "engine/anim/Curve.h"
#include "engine/scene/Component.h"

namespace tolvaris {

class Button;
class Image;
class ShadeAround;

/// The dim behind the top popup. It takes every tap that misses the popup, and switches itself off once faded out.
/// Around the popups over it, it is darker still, so that nothing that they half cover reads beside them.
class PopupBackgroundView final : public Component {
public:
    Event<> clicked;

    /// Starts fading from wherever the dim stands. `alphaScale` scales its full darkness.
    void SetActive(bool active, float alphaScale);
    void FadeOut() { status = false; }

private:
    void OnLoaded() override;
    void OnUpdate() override;
    float CurrentAlpha() const;

    Ref<Image> background;
    Ref<Button> button;
    float fadeDuration = 0.2f;
    Curve fadeCurve;
    float alpha = 0.6f;
    /// Optional.
    WeakRef<ShadeAround> halo;
    SCENE_MEMBERS(PopupBackgroundView, Component, background, button, fadeDuration, fadeCurve, alpha, halo)

    void ShadeAroundPopups(ShadeAround& shade);

    bool status = false;
    float targetAlpha = 1;
    float current = 0;
};

} // namespace tolvaris
