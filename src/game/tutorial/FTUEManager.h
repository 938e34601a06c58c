#pragma once

#include "core/Task.h"
#include "engine/scene/Component.h"
#include "game/overlay/IFTUEManager.h"
#include "game/tutorial/FTUEContext.h"

namespace tolvaris {

class FTUEBlocker;
class FTUEInfoView;
class FTUESequence;
class RectTransform;

/// Watches the triggers of the sequences that are still to be shown, and starts each at most once a session.
class FTUEManager final : public Component, public IFTUEManager {
public:
    void Initialize(ClientState& clientState, IPopupManager& popupManager, ISceneNavigation& sceneNavigation);

    bool IsRunningSequence() const override { return activeSequence != nullptr; }
    void ShowBlocker(const std::string& title, const std::string& message, const Sprite& icon, RectTransform& target,
                     FTUEMessagePlacement placement, float padding, std::optional<float> overrideY) override;
    void HideBlocker() override;
    std::optional<Rect> CardOnScreen() const override;
    void OnGameStarted() override;

private:
    void OnUpdate() override;
    Task<> Run(FTUESequence* sequence);
    void CancelJoystick();

    Ref<FTUEBlocker> blocker;
    Ref<FTUEInfoView> info;
    /// The first whose trigger holds goes first.
    std::vector<Ref<FTUESequence>> sequences;
    /// Real seconds for which some trigger must hold without a break.
    float triggerDelay = 1;
    SCENE_MEMBERS(FTUEManager, Component, blocker, info, sequences, triggerDelay)

    std::optional<FTUEContext> context;
    /// Those that may still start in this session.
    std::vector<FTUESequence*> activeSequences;
    FTUESequence* activeSequence = nullptr;
    float triggerTimer = 0;
    /// What the highlight showing points at, if anything.
    Ref<RectTransform> highlighted;
};

} // namespace tolvaris
