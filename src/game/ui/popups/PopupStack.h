#pragma once

#include "engine/platform/Math.h"
#include "engine/scene/Component.h"
#include "game/ui/popups/IPopupStack.h"

#include <vector>

namespace tolvaris {

class PopupBackgroundView;

/// Where the popups open on `layer` draw, in screen pixels, each as its view tells it; the dims under them, and a
/// popup that has shrunk to nothing, take no room. The popup that holds `within`, when one does, is left out.
std::vector<Rect> OpenPopupFaces(const SceneObject& layer, const SceneObject* within = nullptr);
/// Whether a popup open on `layer` has the HUD give way to it; one that has shrunk to nothing has not.
bool HudGivesWayOn(const SceneObject& layer);

/// Popup views are its children, and so are two dims that take turns lying under the top popup.
class PopupStack final : public Component, public IPopupStack {
public:
    int Count() const override { return static_cast<int>(popupStack.size()); }
    bool Contains(const IPopupPresenter* presenter) const override;
    Task<> Push(Ref<IPopupPresenter> presenter) override;
    Task<> Pop() override;
    Task<> Close(Ref<IPopupPresenter> presenter) override;
    Task<> Dismiss(Ref<IPopupPresenter> presenter) override;
    Task<> Clear() override;

private:
    struct Entry {
        Ref<IPopupPresenter> presenter;
        /// Hiding under Clear, which will dispose of it.
        bool isClearing = false;
    };

    void OnLoaded() override;
    void OnDestroyed() override;

    /// The top popup, unless there is none or it is being cleared.
    IPopupPresenter* OpenTop() const;
    void SwapBackgrounds(float alphaScale);
    Task<> HideAndDispose(Ref<IPopupPresenter> presenter);

    Ref<PopupBackgroundView> backgroundView;
    Ref<PopupBackgroundView> backgroundView2;
    SCENE_MEMBERS(PopupStack, Component, backgroundView, backgroundView2)

    /// Bottom first.
    std::vector<Entry> popupStack;
    Ref<PopupBackgroundView> activeBackground;
    Ref<PopupBackgroundView> inactiveBackground;
};

} // namespace tolvaris
