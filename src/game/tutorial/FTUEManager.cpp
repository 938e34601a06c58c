#include "game/tutorial/FTUEManager.h"

#include "core/ScopeGuard.h"
#include "domain/Blueprints.h"
#include "domain/provider/BlueprintProvider.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/RectTransform.h"
#include "game/state/ClientState.h"
#include "game/tutorial/FTUESequence.h"
#include "game/tutorial/highlight/FTUEBlocker.h"
#include "game/tutorial/highlight/FTUEInfoView.h"
#include "game/ui/popups/PopupViewBase.h"
#include "game/world/camera/CameraRig.h"
#include "game/world/heroes/LocalHeroMovementPresenter.h"

#include <algorithm>

namespace tolvaris {

void FTUEManager::Initialize(ClientState& clientState, IPopupManager& popupManager, ISceneNavigation& sceneNavigation) {
    activeSequences.clear();
    context.emplace(FTUEContext{clientState, sceneNavigation, popupManager, *this});
}

void FTUEManager::OnGameStarted() {
    const ClientState& clientState = context.value().clientState;
    const auto enabledIds = clientState.blueprintProvider->GetConfig("ftue.enabled")->strings;
    for (const Ref<FTUESequence>& sequence : sequences) {
        sequence->SetContext(*context);
        const bool isEnabled = std::ranges::find(enabledIds, sequence->Id()) != enabledIds.end();
        if (isEnabled && sequence->Initialize(*clientState.analyticsManager))
            activeSequences.push_back(sequence.Get());
    }
}

void FTUEManager::ShowBlocker(const std::string& title, const std::string& message, const Sprite& icon,
                              RectTransform& target, FTUEMessagePlacement placement, float padding,
                              std::optional<float> overrideY) {
    // The card keeps clear of the popup that holds the target, such as an item's card with its stats, or else of the
    // target itself.
    std::vector<Ref<RectTransform>> keepClear;
    if (const auto* const popup = target.Object().GetComponentInParent<PopupViewBase>())
        keepClear.push_back(&RectOf(*popup));
    keepClear.push_back(&target);
    // Over the world it leaves the hero in sight too, where it can.
    const Ref<CameraRig> rig = Scenes().Find<CameraRig>();
    auto hero = [rig]() -> std::optional<Rect> {
        return rig && !rig->IsDestroyed() ? rig->FollowedOnScreen() : std::nullopt;
    };
    info->Show(title, message, icon, placement, overrideY, std::move(keepClear), padding, std::move(hero));
    blocker->Show(target, padding);
}

void FTUEManager::HideBlocker() {
    info->Hide();
    Ignore(blocker->Hide());
}

void FTUEManager::OnUpdate() {
    if (activeSequence)
        return;

    const auto triggered = std::ranges::find_if(activeSequences, &FTUESequence::ShouldBeTriggered);
    if (triggered == activeSequences.end()) {
        triggerTimer = 0;
    } else if (triggerTimer > triggerDelay) {
        FTUESequence* const sequence = *triggered;
        activeSequences.erase(triggered);
        triggerTimer = 0;
        Ignore(Run(sequence));
    } else {
        triggerTimer += UnscaledDeltaTime();
    }
}

Task<> FTUEManager::Run(FTUESequence* sequence) {
    CancelJoystick();
    activeSequence = sequence;
    const ScopeGuard release([this] { activeSequence = nullptr; });
    co_await sequence->RunSequence();
}

void FTUEManager::CancelJoystick() {
    if (auto* const movement = Scenes().Find<ILocalHeroMovementView>())
        movement->CancelJoystick();
}

} // namespace tolvaris
