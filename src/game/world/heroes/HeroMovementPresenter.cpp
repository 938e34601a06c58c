#include "game/world/heroes/HeroMovementPresenter.h"

#include "client/IGameClient.h"
#include "core/Log.h"
#include "game/state/ClientState.h"
#include "protocol/Conversions.h"

namespace tolvaris {

HeroMovementPresenter::HeroMovementPresenter(Ref<IHeroMovementView> view, IGameClient& client,
                                             const ClientState& clientState)
    : view(std::move(view)), clientState(clientState) {
    pushes = client.Movement().heroMovementUpdated.Subscribe(this, &HeroMovementPresenter::OnHeroMovementUpdated);
}

void HeroMovementPresenter::OnHeroMovementUpdated(const HeroMovementDto& movement) {
    if (movement.heroId == clientState.CurrentHeroId())
        return;
    // A push without a list stands still, as does one with an empty list, and lets the map hear it too.
    if (!movement.segments)
        Log::Warning("The movement of hero {} came with no segments", movement.heroId);
    view->UpdateHeroMovement(movement.heroId, ToDomain(movement.segments.value_or({})));
}

} // namespace tolvaris
