/*
 * Serves hero profiles from a map in the shared client state, which pushes and requests fill.
 * `Get` sends a request only for a hero without an entry, and `ForceRefresh` sends one unless
 * another is still running for that hero. `Fetch` waits for a running request and then reads the
 * value.
 */
#include "game/state/social/HeroPublicProfileProvider.h"

#include "client/IGameClient.h"
#include "game/state/ClientState.h"
#include "protocol/Conversions.h"

namespace tolvaris {

HeroPublicProfileProvider::HeroPublicProfileProvider(IGameClient& gameClient, ClientState& clientState)
    : gameClient(gameClient), clientState(clientState) {
    pushSubscription = gameClient.Hero().heroProfileUpdated.Subscribe([this](const HeroPublicProfileDto& pushed) {
        HeroPublicProfile profile = ToDomain(pushed);
        Entry(pushed.heroId).Set(std::move(profile));
    });
}

const ReactiveProperty<HeroPublicProfile>& HeroPublicProfileProvider::Get(std::int64_t id) {
    // `contains` has to come before `Entry`, which inserts. After a failed load the entry stays,
    // so `Get` does not ask again.
    return clientState.publicProfiles.contains(id) ? Entry(id) : ForceRefresh(id);
}

const ReactiveProperty<HeroPublicProfile>& HeroPublicProfileProvider::ForceRefresh(std::int64_t id) {
    const ReactiveProperty<HeroPublicProfile>& entry = Entry(id);
    if (Task<>& pending = pendingRefresh[id]; pending.IsCompleted()) {
        pending = Request(id);
        Ignore(pending);
    }
    return entry;
}

Task<HeroPublicProfile> HeroPublicProfileProvider::Fetch(std::int64_t id) {
    // `Get` goes first because it may start the request that the next line looks up.
    const ReactiveProperty<HeroPublicProfile>& entry = Get(id);
    if (const Task<> pending = pendingRefresh[id]; !pending.IsCompleted())
        co_await pending;
    co_return entry.Value();
}

ReactiveProperty<HeroPublicProfile>& HeroPublicProfileProvider::Entry(std::int64_t id) {
    auto& entry = clientState.publicProfiles[id];
    if (!entry)
        entry = std::make_unique<ReactiveProperty<HeroPublicProfile>>();
    return *entry;
}

Task<> HeroPublicProfileProvider::Request(std::int64_t id) {
    const auto response = co_await gameClient.Hero().GetPublicProfile({id});
    if (response.IsSuccessful())
        for (const HeroPublicProfileDto& profile : *response.result)
            Entry(id).Set(ToDomain(profile));
}

} // namespace tolvaris
