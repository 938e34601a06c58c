#include "game/world/encounters/FightServices.h"

#include "client/IGameClient.h"
#include "core/Log.h"
#include "domain/blueprints/EconomyBlueprints.h"
#include "game/state/ClientState.h"
#include "game/state/hero/WalletState.h"
#include "game/ui/loading/LoadingScreenPresenter.h"
#include "game/ui/navigation/ISceneNavigation.h"
#include "game/ui/popups/IPopupManager.h"
#include "game/ui/popups/WorldObjectMessagePopupPresenter.h"

namespace tolvaris {
namespace {

bool HashesMatch(std::span<const int> expected, std::span<const int> actual) {
    if (expected.size() != actual.size()) {
        Log::Warning("[CombatHash] Different turn count: Expected {}, was {}", expected.size(), actual.size());
        return false;
    }
    const auto [wanted, found] = std::ranges::mismatch(expected, actual);
    if (wanted == expected.end())
        return true;
    Log::Warning("[CombatHash] Hash mismatch during turn {}: Expected {}, was {}", wanted - expected.begin(), *wanted,
                 *found);
    return false;
}

} // namespace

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

Task<> FightServices::ShowMessageUntilClosed(std::string text) const {
    const auto popup = co_await popupManager.ShowWorldObjectMessagePopup(MakeMessage(text));
    co_await popup->WaitUntilClosed();
}

Task<> FightServices::ReturnToWorld() const {
    co_await loadingScreenPresenter.Show();
    sceneNavigation.GoToScene(SceneName::World);
}

bool IsCombatTurnHashValid(std::span<const int> validHash, std::span<const int> simulatedHash) {
    const bool isValid = HashesMatch(validHash, simulatedHash);
    if (isValid)
        Log::Info("[CombatHash] Valid hash");
    else
        Log::Error("[CombatHash] Combat was not correctly simulated! Hash mismatch");
    return isValid;
}

} // namespace tolvaris
