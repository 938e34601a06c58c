#pragma once

#include "core/Event.h"
#include "domain/movement/MovementSegment.h"
#include "engine/platform/Math.h"
#include "protocol/Response.h"
#include "protocol/records/MovementDtos.h"

namespace tolvaris {

class AreaData;

/// Where the local hero is: the path that the server last confirmed, sampled at server time.
class ILocalHeroMovementManager {
public:
    static constexpr std::int64_t noUpcomingZone = -1;

    virtual ~ILocalHeroMovementManager() = default;

    /// Sends a path, which must not be empty. While the connection is down it answers `StatusCodes::NotConnected`.
    virtual Task<Response<HeroMovementDto>> Move(std::vector<MovementSegmentUpdateDto> newSegments) = 0;
    /// Reloads the path and puts the local position on it.
    virtual Task<Response<HeroMovementDto>> RefreshFromServer() = 0;
    /// Raises `localHeroPositionReset` with a path to the start of the game; whoever listens sends and plays it.
    /// A start position that the configuration lacks or garbles is an error.
    virtual void ResetPositionToTutorialIsland() = 0;
    void InvalidateLocalHeroPosition() { localHeroPositionInvalidated.Raise(); }

    virtual const std::vector<MovementSegment>& CurrentSegments() const = 0;
    /// Null until the server has answered once.
    virtual const HeroMovementDto* LastServerMovement() const = 0;
    /// The server time at which the known path ends.
    virtual DateTime StoppedSinceTime() const = 0;
    /// A path that has not started yet counts from its first point; without a path these are the last known values.
    virtual Vec3 ServerWorldPosition() const = 0;
    virtual std::int64_t ZoneFromLocalMovement() const = 0;
    /// Of length 1. A standing hero gets a random level direction, another at each call.
    virtual Vec3 CurrentDirection() const = 0;

    /// The upcoming zone during a transition, else that of the path.
    virtual std::int64_t CurrentZone() const = 0;
    virtual std::int64_t UpcomingZone() const = 0;
    virtual void SetUpcomingZone(std::int64_t zoneId) = 0;
    /// The area entered last; null before the first.
    virtual const AreaData* CurrentArea() const = 0;
    /// Where the world scene last showed the hero.
    virtual Vec3 LocalWorldPosition() const = 0;
    virtual void SetLocalWorldPosition(Vec3 position) = 0;

    /// The hero must be put back at `ServerWorldPosition`, as after a reconnection.
    Event<> localHeroPositionInvalidated;
    Event<std::int64_t> zoneChanged;
    Event<const AreaData&> areaChanged;
    Event<const std::vector<MovementSegmentUpdateDto>&> localHeroPositionReset;
};

} // namespace tolvaris
