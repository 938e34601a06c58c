/*
 * Gives fight flows their shared checks, messages and way back to the world. The checks read the
 * wallet and start a message without awaiting it, so they answer at once.
 */
#include "game/world/encounters/FightServices.h"

#include "client/IGameClient.h"
#include "domain/blueprints/EconomyBlueprints.h"
#include "game/state/ClientState.h"
#include "game/state/hero/WalletState.h"
#include "game/ui/loading/LoadingScreenPresenter.h"
#include "game/ui/navigation/ISceneNavigation.h"
#include "game/ui/popups/IPopupManager.h"
#include "game/ui/popups/WorldObjectMessagePopupPresenter.h"

namespace tolvaris {
// A balance equal to the cost passes: with 5 energy a fight for 5 may start, with 4 not. Nothing
// is deducted here.
bool FightServices::CheckEnergy(int energyCost) const {
    const bool hasEnough = clientState.walletState->GetCurrentAmount(CurrencyBlueprint::Energy) >= energyCost;
    if (!hasEnough)
        Ignore(ShowMessage("Not enough energy!"));
    return hasEnough;
}

bool FightServices::CheckHealth() const {
    const bool hasAny = clientState.walletState->GetCurrentAmount(CurrencyBlueprint::Health) != 0;
    if (!hasAny)
        Ignore(ShowMessage("You have 0 hp. Rest!"));
    return hasAny;
}

void FightServices::SetActivity(HeroActivityType type) const {
    Ignore(client.Activity().UpdateHeroActivity(clientState.CurrentHeroId(), type));
}

Task<> FightServices::ShowMessage(std::string text) const {
    co_await popupManager.ShowWorldObjectMessagePopup(MakeMessage(text));
}

// ShowMessage ends once the popup manager hands over the popup; this one goes on to wait for the
// popup itself.
Task<> FightServices::ShowMessageUntilClosed(std::string text) const {
    const auto popup = co_await popupManager.ShowWorldObjectMessagePopup(MakeMessage(text));
    co_await popup->WaitUntilClosed();
}

Task<> FightServices::ReturnToWorld() const {
    // Awaited first, so that the scene change is not asked for before Show has finished.
    co_await loadingScreenPresenter.Show();
    sceneNavigation.GoToScene(SceneName::World);
}

} // namespace tolvaris
