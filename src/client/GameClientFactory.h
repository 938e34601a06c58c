#pragma once

#include "client/ClientFactoryBase.h"
#include "client/IGameClient.h"

namespace tolvaris {

/// Makes the client that the game plays through.
class GameClientFactory final : public ClientFactoryBase<IGameClient> {
public:
    using ClientFactoryBase::ClientFactoryBase;

private:
    std::unique_ptr<IGameClient> CreateClientInstance(StartedSession session,
                                                      MainThreadDispatcher mainThreadDispatcher) override;
};

} // namespace tolvaris
