/*
 * Declares the manager and the state that its calls share: the last adopted path, the current
 * area, the upcoming zone and the scene's position. Getters that return stored values are inline;
 * those that depend on the server's clock are computed anew at each call.
 */
#pragma once

#include "game/state/Forward.h"
#include "game/state/movement/ILocalHeroMovementManager.h"

namespace tolvaris {

/// Looks every frame for a new zone or area; announces each area entered and has it discovered.
class LocalHeroMovementManager final : public ILocalHeroMovementManager {
public:
    LocalHeroMovementManager(IGameClient& client, ClientState& clientState, const IServerTime& serverTime,
                             const IAreaLookup& areaLookup, IAnnouncements& announcements);

    Task<Response<HeroMovementDto>> Move(std::vector<MovementSegmentUpdateDto> newSegments) override;
    Task<Response<HeroMovementDto>> RefreshFromServer() override;
    void ResetPositionToTutorialIsland() override;

    const std::vector<MovementSegment>& CurrentSegments() const override { return segments; }
    const HeroMovementDto* LastServerMovement() const override;
    DateTime StoppedSinceTime() const override { return stoppedSinceTime; }
    Vec3 ServerWorldPosition() const override;
    std::int64_t ZoneFromLocalMovement() const override;
    Vec3 CurrentDirection() const override;

    std::int64_t CurrentZone() const override;
    std::int64_t UpcomingZone() const override { return upcomingZone; }
    void SetUpcomingZone(std::int64_t zoneId) override { upcomingZone = zoneId; }
    const AreaData* CurrentArea() const override { return currentArea; }
    Vec3 LocalWorldPosition() const override { return localWorldPosition; }
    void SetLocalWorldPosition(Vec3 position) override { localWorldPosition = position; }

private:
    // The only place that changes `segments` and `lastServerMovement`.
    void Adopt(const HeroMovementDto& movement);
    Vec3 PositionAt(DateTime time) const;
    Task<> OnReconnected();
    Task<> RunUpdateCheck();
    /// The area that the hero is in, unless that is the current one or its zone is about to change.
    const AreaData* FindEnteredArea() const;
    Task<> EnterArea(const AreaData* area);

    IGameClient& client;
    ClientState& clientState;
    const IServerTime& serverTime;
    const IAreaLookup& areaLookup;
    IAnnouncements& announcements;

    std::optional<HeroMovementDto> lastServerMovement;
    // Empty until the server first sends a path, and not emptied again after that.
    std::vector<MovementSegment> segments;
    DateTime stoppedSinceTime;
    // Not owned, and compared by address, so the lookup has to return the same object for the same
    // area.
    const AreaData* currentArea = nullptr;
    // Only `SetUpcomingZone` changes it, so whoever starts a transition also has to end it with
    // `noUpcomingZone`.
    std::int64_t upcomingZone = noUpcomingZone;
    Vec3 localWorldPosition{0};
    // Declared last and so destroyed first; its handler uses the members above.
    Subscription connectionSubscription;
};

} // namespace tolvaris
