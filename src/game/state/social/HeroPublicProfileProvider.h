#pragma once

#include "game/state/Forward.h"
#include "game/state/social/IHeroPublicProfileProvider.h"

#include <unordered_map>

namespace tolvaris {

/// Keeps its values in `ClientState::publicProfiles`. Refreshes of one hero that overlap share one request.
class HeroPublicProfileProvider final : public IHeroPublicProfileProvider {
public:
    HeroPublicProfileProvider(IGameClient& gameClient, ClientState& clientState);

    const ReactiveProperty<HeroPublicProfile>& Get(std::int64_t id) override;
    const ReactiveProperty<HeroPublicProfile>& ForceRefresh(std::int64_t id) override;
    Task<HeroPublicProfile> Fetch(std::int64_t id) override;

private:
    ReactiveProperty<HeroPublicProfile>& Entry(std::int64_t id);
    Task<> Request(std::int64_t id);

    IGameClient& gameClient;
    ClientState& clientState;
    /// The latest request for each hero; a completed one counts as none.
    std::unordered_map<std::int64_t, Task<>> pendingRefresh;
    Subscription pushSubscription;
};

} // namespace tolvaris
