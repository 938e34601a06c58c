#pragma once

#include "sandbox/Realm.h"

namespace tolvaris::sandbox {

/// A segment that ends now and began long enough ago for a client whose clock lags.
MovementSegment StandingAt(const Realm& realm, std::int64_t zoneId, Id<AreaBlueprint> areaId, Vector3f position);

/// Where the hero is now.
Vector3f PositionOf(const Realm& realm, const HeroRecord& hero);
/// The area that the hero's client shows it in: the one whose outline holds where the hero is now, or else the one that
/// the client named for the path. A client names the area of the place that it reports, which a hero still on his way
/// there has not reached yet.
Id<AreaBlueprint> AreaOf(const Realm& realm, const HeroRecord& hero);

HeroMovementDto GetHeroMovement(const Realm& realm, const HeroRecord& hero);

/// Replaces the rest of the hero's path; the offsets count from now. The zones that it touches are told.
HeroMovementDto MoveHeroByOffset(Realm& realm, HeroRecord& hero, const std::vector<MovementSegmentUpdateDto>& updates);

/// Whether a player in this zone sees the hero: its path touches the zone.
bool IsSeenFrom(const HeroRecord& hero, std::int64_t zoneId);

/// Tells the other players in the zones of the hero's path, and its own if `includingOwner`.
void AnnounceMovement(Realm& realm, const HeroRecord& hero, bool includingOwner);

std::vector<std::int64_t> GetDiscoveredAreas(const Realm& realm, const HeroRecord& hero);
void DiscoverArea(Realm& realm, HeroRecord& hero, std::int64_t areaId);

} // namespace tolvaris::sandbox
