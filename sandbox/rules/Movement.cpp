/*
 * Keeps a hero's whereabouts as a path of timed segments and works out from it the position, the
 * area and who hears of a move. MoveHeroByOffset cuts the old path at the present, appends the
 * client's segments, then stores and announces the result. A path must hold at least one segment,
 * because the readers fall back on its first or last one; StandingAt supplies one and WalkedPart
 * never removes the last.
 */
#include "sandbox/rules/Movement.h"

#include "protocol/Conversions.h"
#include "sandbox/Lists.h"

namespace tolvaris::sandbox {
namespace {

/// How far back a path reaches, so that a client whose clock lags finds a segment that has started.
constexpr double historySeconds = 5;
// Limits the kept history and the request separately. With the closing segment, a stored path has
// at most 64 + 64 + 1 = 129.
constexpr std::size_t mostSegments = 64;
constexpr double longestOffsetSeconds = 30 * 24 * 3600;
constexpr float farthestCoordinate = 100'000;

/// Other players' clients do arithmetic on a path, which must not overflow.
bool IsInTheWorld(const Vector3f& point) {
    return std::max({std::abs(point.x), std::abs(point.y), std::abs(point.z)}) <= farthestCoordinate;
}

/// The recent part of a path, cut off at `now`.
std::vector<MovementSegment> WalkedPart(std::vector<MovementSegment> path, DateTime now) {
    // Drops segments that have not begun; the one under way is then cut at `now`.
    while (path.size() > 1 && path.back().start >= now)
        path.pop_back();
    path.back().ClampEndTime(now);
    // Looks at the second segment's start, because the first is needed until the second covers the
    // whole history. At second 100, with starts at 80, 90 and 97, the first goes, as 90 is before
    // 95; the one from 90 stays, as 97 is not.
    while (path.size() > mostSegments || (path.size() > 1 && path[1].start < now.AddSeconds(-historySeconds)))
        path.erase(path.begin());
    return path;
}

} // namespace

MovementSegment StandingAt(const Realm& realm, std::int64_t zoneId, Id<AreaBlueprint> areaId, Vector3f position) {
    return {realm.Now().AddSeconds(-historySeconds), realm.Now(), position, position, zoneId, areaId};
}

Vector3f PositionOf(const Realm& realm, const HeroRecord& hero) {
    return MovementSegments::SamplePosition(hero.movement, realm.Now()).value_or(hero.movement.front().from);
}

// The outline around the hero's position decides; the area named in the segment serves only where
// no outline is found.
Id<AreaBlueprint> AreaOf(const Realm& realm, const HeroRecord& hero) {
    const MovementSegment* const current = MovementSegments::GetCurrentSegment(hero.movement, realm.Now());
    const MovementSegment& segment = current ? *current : hero.movement.front();
    const Id<AreaBlueprint> outlined = realm.areas.Find(segment.zoneId, PositionOf(realm, hero));
    return outlined != 0 ? outlined : segment.areaId;
}

HeroMovementDto GetHeroMovement(const Realm&, const HeroRecord& hero) {
    return {hero.id, ToDto(hero.movement)};
}

HeroMovementDto MoveHeroByOffset(Realm& realm, HeroRecord& hero, const std::vector<MovementSegmentUpdateDto>& updates) {
    Require(!updates.empty() && updates.size() <= mostSegments, "A path has 1 to 64 segments.");
    const DateTime now = realm.Now();
    std::vector<MovementSegment> path = WalkedPart(hero.movement, now);
    double earliest = 0;
    for (MovementSegmentUpdateDto update : updates) {
        // Compares with the previous start, not the previous end, so segments may overlap: starts
        // of 0 and 2 pass even if the first ends at 5, but a start of 1 after 2 is refused.
        Require(earliest <= update.startOffset && update.startOffset <= update.endOffset &&
                    update.endOffset <= longestOffsetSeconds,
                "The path's times are out of order.");
        realm.Get<ZoneBlueprint>(update.zoneId);
        earliest = update.startOffset;
        // A segment without a starting point goes on from the end of the one before it, which for
        // the first update is the last segment kept from the old path.
        if (!update.from)
            update.from = ToDto(path.back().to);
        path.push_back(ToDomain(update, now));
        Require(IsInTheWorld(path.back().from) && IsInTheWorld(path.back().to), "The path leaves the world.");
    }
    // Closes the path with a segment of no duration at its end point, left at the default type.
    if (const MovementSegment last = path.back(); last.type != MovementSegmentType::Running)
        path.push_back({last.end, last.end, last.to, last.to, last.zoneId, last.areaId});

    hero.movement = std::move(path);
    AnnounceMovement(realm, hero, true);
    return GetHeroMovement(realm, hero);
}

// Looks at every segment, not only the current one, so players in a zone the hero is just leaving,
// or is about to enter, hear of the move too.
bool IsSeenFrom(const HeroRecord& hero, std::int64_t zoneId) {
    return FindBy(hero.movement, &MovementSegment::zoneId, zoneId) != nullptr;
}

void AnnounceMovement(Realm& realm, const HeroRecord& hero, bool includingOwner) {
    realm.pushed.Raise({GetHeroMovement(realm, hero), [&](const HeroRecord& listener) {
                            return (includingOwner || listener.id != hero.id) && IsSeenFrom(hero, listener.Zone());
                        }});
}

std::vector<std::int64_t> GetDiscoveredAreas(const Realm&, const HeroRecord& hero) {
    return hero.discoveredAreas;
}

void DiscoverArea(Realm& realm, HeroRecord& hero, std::int64_t areaId) {
    realm.Get<AreaBlueprint>(areaId);
    // The id is its own key, so discovering an area again adds no second entry.
    Put(hero.discoveredAreas, std::identity{}, areaId);
}

} // namespace tolvaris::sandbox
