/*
 * Brings the hero's stores back in line with the server, by one shared sequence of requests that
 * two events can start. A reconnection starts it directly. A timed-out call only sets a flag, and
 * a single loop waits for the server to answer before it runs the sequence.
 */
#include "game/state/hero/HeroResync.h"

#include "client/IGameClient.h"
#include "core/ScopeGuard.h"
#include "core/Waits.h"
#include "game/state/ClientState.h"
#include "game/state/hero/ISkillsManager.h"
#include "game/state/hero/InventoryState.h"
#include "game/state/hero/ProgressionState.h"
#include "game/state/hero/WalletState.h"
#include "game/state/quests/IQuestManager.h"
#include "protocol/Conversions.h"

namespace tolvaris {

HeroResync::HeroResync(IGameClient& client, ClientState& clientState)
    : client(client), clientState(clientState),
      reconnected(client.connectionStateChanged.Subscribe([this](HubConnectionState state) {
          if (state == HubConnectionState::Connected)
              Ignore(Resync());
      })),
      timedOut(client.requestTimedOut.Subscribe(this, &HeroResync::OnRequestTimedOut)) {}

void HeroResync::OnRequestTimedOut(const std::string& method) {
    // A call that only reads changed nothing, and the resync's own calls are such.
    const std::size_t operation = method.find('_');
    // A name without an underscore is ignored as well.
    if (operation == std::string::npos || method.compare(operation + 1, 3, "Get") == 0)
        return;
    isResyncWanted = true;
    // A loop that is already running picks up the flag by itself.
    if (!isAwaitingAnswer)
        Ignore(ResyncAfterTimeouts());
}

Task<> HeroResync::ResyncAfterTimeouts() {
    isAwaitingAnswer = true;
    const ScopeGuard done([this] { isAwaitingAnswer = false; });
    // A lost connection ends the loop, as the handler for `Connected` takes over from there.
    while (isResyncWanted && client.ConnectionState() == HubConnectionState::Connected) {
        // A server that has not answered one call may not answer the next: it is asked the time until it does.
        if ((co_await client.Utils().GetCurrentTime()).status.code == StatusCodes::TimedOut) {
            co_await DelayUnscaled(1);
            continue;
        }
        // Cleared before the resync, so that a timeout during it sets the flag again and causes
        // another round.
        isResyncWanted = false;
        co_await Resync();
    }
}

Task<> HeroResync::Resync() {
    const std::int64_t heroId = clientState.CurrentHeroId();
    const auto wallet = co_await client.Wallet().GetWallet(heroId);
    if (wallet.IsSuccessful())
        clientState.walletState->UpdateCurrencies(ToDomain(*wallet.result).currencies);
    // Comes before the bag, whose capacities follow these levels: the refilled bag is then
    // measured against the current ones.
    const auto progression = co_await client.Progression().GetProgression(heroId);
    if (progression.IsSuccessful())
        clientState.progressionState->UpdateProgression(ToDomain(*progression.result));
    co_await clientState.inventoryState->Refresh();
    const auto quests = co_await client.Quest().GetQuestState(heroId);
    if (quests.IsSuccessful())
        clientState.questManager->ResyncQuestStates(ToDomain(*quests.result));
    co_await clientState.skillsManager->Refresh();
}

} // namespace tolvaris
