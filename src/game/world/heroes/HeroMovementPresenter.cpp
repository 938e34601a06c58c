#include "game/world/heroes/HeroMovementPresenter.h"

#include "client/IGameClient.h"
#include "game/state/ClientState.h"
#include "protocol/Conversions.h"

namespace tolvaris {

HeroMovementPresenter::HeroMovementPresenter(Ref<IHeroMovementView> view, IGameClient& client,
                                             const ClientState& clientState)
    : view(std::move(view)), clientState(clientState) {
    pushes = client.Movement().heroMovementUpdated.Subscribe(this, &HeroMovementPresenter::OnHeroMovementUpdated);
}

void HeroMovementPresenter::OnHeroMovementUpdated(const HeroMovementDto& movement) {
    if (movement.heroId != clientState.CurrentHeroId())
        view->UpdateHeroMovement(movement.heroId, ToDomain(*movement.segments));
}

} // namespace tolvaris
