/*
 * Subscribes to the activity pushes on construction and creates a hero's property the first time a
 * push or a `Get` names that hero.
 */
#include "game/state/social/HeroActivityProvider.h"

#include "client/IGameClient.h"

namespace tolvaris {

HeroActivityProvider::HeroActivityProvider(IGameClient& gameClient)
    : pushSubscription(
          gameClient.Activity().heroActivityUpdated.Subscribe(this, &HeroActivityProvider::OnHeroAcivityUpdated)) {}

ReactiveProperty<HeroActivityDto>& HeroActivityProvider::Entry(std::int64_t id) {
    return heroActivity.try_emplace(id, HeroActivityDto{.heroId = id}).first->second;
}

} // namespace tolvaris
