/*
 * Builds a `GameClient` from a started session and moves the logging subscriptions into it, so
 * that they last as long as the client.
 */
#include "client/GameClientFactory.h"

#include "client/GameClient.h"

namespace tolvaris {

std::unique_ptr<IGameClient> GameClientFactory::CreateClientInstance(StartedSession session,
                                                                     MainThreadDispatcher mainThreadDispatcher) {
    return std::make_unique<GameClient>(session.sessionToken, session.connection, std::move(mainThreadDispatcher),
                                        std::move(session.logging));
}

} // namespace tolvaris
