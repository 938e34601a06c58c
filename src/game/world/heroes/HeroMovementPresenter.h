#pragma once

#include "core/Subscription.h"
#include "domain/movement/MovementSegment.h"
#include "game/state/Forward.h"
#include "game/state/social/IHeroPositionProvider.h"
#include "game/ui/IHeroTransformProvider.h"

namespace tolvaris {

struct HeroMovementDto;

/// Other players' heroes: one view for each, from its first movement on.
class IHeroMovementView : public IHeroTransformProvider {
public:
    /// Replaces the hero's path, once its view exists.
    virtual void UpdateHeroMovement(std::int64_t heroId, std::vector<MovementSegment> segments) = 0;
    virtual void UpdateCurrentZone(std::int64_t zoneId) = 0;
    virtual std::optional<HeroPosition> TryGetHeroPosition(std::int64_t heroId) const = 0;
};

/// Hands the movements that the server pushes to the view, all but the local hero's.
class HeroMovementPresenter final : public IHeroPositionProvider {
public:
    HeroMovementPresenter(Ref<IHeroMovementView> view, IGameClient& client, const ClientState& clientState);

    void UpdateCurrentZone(std::int64_t zoneId) { view->UpdateCurrentZone(zoneId); }
    std::optional<HeroPosition> TryGetHeroPosition(std::int64_t heroId) const override {
        return view->TryGetHeroPosition(heroId);
    }

private:
    void OnHeroMovementUpdated(const HeroMovementDto& movement);

    Ref<IHeroMovementView> view;
    const ClientState& clientState;
    Subscription pushes;
};

} // namespace tolvaris
