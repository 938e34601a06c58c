/*
 * Polls the hero's level in an endless coroutine that the constructor starts, and announces each
 * level gained since. The popups come one after another, because the loop waits for each to close
 * before it goes on.
 */
#include "game/overlay/levelup/LevelUpNotifierPresenter.h"

#include "core/Log.h"
#include "core/Waits.h"
#include "game/overlay/IFTUEManager.h"
#include "game/overlay/levelup/LevelUpPopupPresenter.h"
#include "game/state/ClientState.h"
#include "game/ui/navigation/ISceneNavigation.h"
#include "game/ui/popups/IPopupManager.h"

namespace tolvaris {
namespace {

constexpr double checkInterval = 0.5;

} // namespace

LevelUpNotifierPresenter::LevelUpNotifierPresenter(ClientState& clientState, IPopupManager& popupManager,
                                                   const ISceneNavigation& sceneNavigation,
                                                   const IFTUEManager& ftueManager, ITooltipManager& tooltipManager)
    : clientState(clientState), popupManager(popupManager), sceneNavigation(sceneNavigation), ftueManager(ftueManager),
      tooltipManager(tooltipManager), lastKnownLevel(clientState.HeroLevel()) {
    Ignore(Run());
}

Task<> LevelUpNotifierPresenter::Run() {
    for (;;) {
        const int level = clientState.HeroLevel();
        // From a known 3 to a level of 5, it announces 4, then 5, and asks again before each
        // whether it may interrupt. Counting up before the wait means that a popup that fails is
        // not tried again.
        while (lastKnownLevel < level && MayInterrupt())
            co_await Announce(++lastKnownLevel);
        co_await DelayUnscaled(checkInterval);
    }
}

bool LevelUpNotifierPresenter::MayInterrupt() const {
    return sceneNavigation.CurrentScene() != SceneName::Combat && !ftueManager.IsRunningSequence();
}

Task<> LevelUpNotifierPresenter::Announce(int level) {
    // Caught here, a failed popup costs only its own announcement; let out, the exception would
    // end the loop.
    try {
        const auto popup = co_await ShowLevelUpPopup(popupManager, level, clientState, tooltipManager);
        co_await popup->WaitUntilClosed();
    } catch (const std::exception&) {
        Log::Exception();
    }
}

} // namespace tolvaris
