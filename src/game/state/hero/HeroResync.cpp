#include "game/state/hero/HeroResync.h"

#include "client/IGameClient.h"
#include "game/state/ClientState.h"
#include "game/state/hero/InventoryState.h"
#include "game/state/hero/WalletState.h"
#include "protocol/Conversions.h"

namespace tolvaris {

HeroResync::HeroResync(IGameClient& client, ClientState& clientState)
    : client(client), clientState(clientState),
      reconnected(client.connectionStateChanged.Subscribe([this](HubConnectionState state) {
          if (state == HubConnectionState::Connected)
              Ignore(Resync());
      })) {}

Task<> HeroResync::Resync() {
    const auto wallet = co_await client.Wallet().GetWallet(clientState.CurrentHeroId());
    if (wallet.IsSuccessful())
        clientState.walletState->UpdateCurrencies(ToDomain(*wallet.result).currencies);
    co_await clientState.inventoryState->Refresh();
}

} // namespace tolvaris
