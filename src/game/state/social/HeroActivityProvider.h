/*
 * Reads and pushes both go through `Entry`, so a property handed out early is the one that later
 * pushes update.
 */
#pragma once

#include "game/state/Forward.h"
#include "game/state/social/IHeroActivityProvider.h"

#include <unordered_map>

namespace tolvaris {

/// Follows the activity pushes; it never asks the server.
class HeroActivityProvider final : public IHeroActivityProvider {
public:
    explicit HeroActivityProvider(IGameClient& gameClient);

    const ReactiveProperty<HeroActivityDto>& Get(std::int64_t id) override { return Entry(id); }

private:
    ReactiveProperty<HeroActivityDto>& Entry(std::int64_t id);
    void OnHeroAcivityUpdated(const HeroActivityDto& activity) { Entry(activity.heroId).Set(activity); }

    // Nothing is erased, and a rehash leaves the elements in place, so references from `Get` stay
    // valid.
    std::unordered_map<std::int64_t, ReactiveProperty<HeroActivityDto>> heroActivity;
    Subscription pushSubscription;
};

} // namespace tolvaris
