/*
 * Tracks the local hero along the path that the server last confirmed, and acts on the zones and
 * areas that the hero comes into. Answers to moves and refreshes pass through one method, which
 * replaces the path, the raw answer and the stop time together; positions, zones and directions
 * are sampled from that path at server time. A loop started by the constructor looks for a new
 * zone or area between frames, raises the events and has new areas discovered. The scene's own
 * position is kept apart and stands in while there is no path.
 */
#include "game/state/movement/LocalHeroMovementManager.h"

#include "client/IGameClient.h"
#include "core/Log.h"
#include "core/Random.h"
#include "core/Text.h"
#include "core/Waits.h"
#include "domain/Blueprints.h"
#include "domain/provider/BlueprintProvider.h"
#include "game/state/ClientState.h"
#include "game/state/IAnnouncements.h"
#include "game/state/areas/IAreaLookup.h"
#include "game/state/areas/IDiscoveredAreaManager.h"
#include "game/state/movement/DomainVector3Extensions.h"
#include "game/state/time/IServerTime.h"
#include "protocol/Conversions.h"

#include <cmath>

namespace tolvaris {
namespace {

/// Seconds that an area's banner waits for the server to agree to its discovery.
constexpr double longestDiscoveryWait = 1;

Vec3 ReadStartPosition(const ConfigBlueprint& config) {
    Vec3 position;
    for (int axis = 0; axis < 3; ++axis) {
        const auto coordinate = ParseNumber<float>(Trim(config.GetString(axis, "")));
        if (!coordinate || !std::isfinite(*coordinate))
            throw FormatError(fmt::format("{} needs three numbers", ConfigBlueprint::Hero_StartPosition));
        position[axis] = *coordinate;
    }
    return position;
}

} // namespace

LocalHeroMovementManager::LocalHeroMovementManager(IGameClient& client, ClientState& clientState,
                                                   const IServerTime& serverTime, const IAreaLookup& areaLookup,
                                                   IAnnouncements& announcements)
    : client(client), clientState(clientState), serverTime(serverTime), areaLookup(areaLookup),
      announcements(announcements) {
    connectionSubscription = client.connectionStateChanged.Subscribe([this](HubConnectionState state) {
        if (state == HubConnectionState::Connected)
            Ignore(OnReconnected());
    });
    // The loop waits a frame before it first compares itself with the manager in `clientState`,
    // which is not set to this one while the constructor still runs.
    Ignore(RunUpdateCheck());
}

Task<Response<HeroMovementDto>> LocalHeroMovementManager::Move(std::vector<MovementSegmentUpdateDto> newSegments) {
    if (client.ConnectionState() != HubConnectionState::Connected)
        co_return Response<HeroMovementDto>::Failure({StatusCodes::NotConnected});
    if (newSegments.empty())
        throw ArgumentError("A movement needs at least one segment");

    // Gives an end time while the request is under way: a last offset of 1.9 means 1.9 seconds
    // from now. `Adopt` overwrites it with the end that the server states.
    stoppedSinceTime = serverTime.UtcNow().AddSeconds(newSegments.back().endOffset);
    auto response = co_await client.Movement().MoveHeroByOffset(clientState.CurrentHeroId(), newSegments);
    if (response.IsSuccessful())
        Adopt(*response.result);
    co_return response;
}

Task<Response<HeroMovementDto>> LocalHeroMovementManager::RefreshFromServer() {
    auto response = co_await client.Movement().GetHeroMovement(clientState.CurrentHeroId());
    if (response.IsSuccessful()) {
        Adopt(*response.result);
        // Sampled after `Adopt`, so that it lies on the new path. If the answer had no segments,
        // the old path is sampled instead.
        localWorldPosition = ServerWorldPosition();
    }
    co_return response;
}

// An answer without segments is dropped whole, so the path, the raw answer and the stop time keep
// matching each other, and `back()` below has an element to read.
void LocalHeroMovementManager::Adopt(const HeroMovementDto& movement) {
    if (!movement.segments || movement.segments->empty()) {
        Log::Warning("The server's movement has no segments; keeping the last known one");
        return;
    }
    segments = ToDomain(*movement.segments);
    lastServerMovement = movement;
    stoppedSinceTime = segments.back().end;
}

Task<> LocalHeroMovementManager::OnReconnected() {
    // The refresh comes first, so that listeners who put the hero back read the new path. The
    // event is raised even if the server refuses the refresh.
    co_await RefreshFromServer();
    InvalidateLocalHeroPosition();
}

// Changes nothing in this object: it only builds the path and raises the event. The configuration
// is read first, so an error there ends the reset before any listener hears of it.
void LocalHeroMovementManager::ResetPositionToTutorialIsland() {
    const auto config = clientState.blueprintProvider->GetConfig(ConfigBlueprint::Hero_StartPosition);
    const std::int64_t startZone = config->GetId(0, 0);
    const Vec3 start = ReadStartPosition(*config);
    const AreaData* startArea = areaLookup.GetArea(startZone, start);

    const MovementSegmentUpdateDto leaving{.from = ToDto(localWorldPosition),
                                           .to = ToDto(localWorldPosition),
                                           .zoneId = CurrentZone(),
                                           .areaId = currentArea ? currentArea->AreaId() : 0};
    const MovementSegmentUpdateDto arriving{.from = ToDto(start),
                                            .to = ToDto(start),
                                            .zoneId = startZone,
                                            .areaId = startArea ? startArea->AreaId() : config->GetId(1, 0)};
    // The offsets travel as widened floats.
    const auto timed = [](MovementSegmentUpdateDto segment, MovementSegmentType type, float from, float to) {
        segment.type = type;
        segment.startOffset = from;
        segment.endOffset = to;
        return segment;
    };
    std::vector path{timed(leaving, MovementSegmentType::Running, 0, 0.7f),
                     timed(leaving, MovementSegmentType::Outro, 0, 1.1f),
                     timed(arriving, MovementSegmentType::Intro, 1.1f, 1.5f),
                     timed(arriving, MovementSegmentType::Running, 1.5f, 1.9f)};
    path[0].from.reset();
    path[1].to = ToDto(localWorldPosition + Axis::right);
    localHeroPositionReset.Raise(path);
}

const HeroMovementDto* LocalHeroMovementManager::LastServerMovement() const {
    return lastServerMovement ? &*lastServerMovement : nullptr;
}

Vec3 LocalHeroMovementManager::ServerWorldPosition() const {
    return PositionAt(serverTime.UtcNow());
}

Vec3 LocalHeroMovementManager::PositionAt(DateTime time) const {
    if (const auto position = MovementSegments::SamplePosition(segments, time))
        return ToKorvexVector(*position);
    return segments.empty() ? localWorldPosition : ToKorvexVector(segments.front().from);
}

std::int64_t LocalHeroMovementManager::ZoneFromLocalMovement() const {
    if (const MovementSegment* segment = MovementSegments::GetCurrentSegment(segments, serverTime.UtcNow()))
        return segment->zoneId;
    return segments.empty() ? 0 : segments.front().zoneId;
}

Vec3 LocalHeroMovementManager::CurrentDirection() const {
    const DateTime now = serverTime.UtcNow();
    // Compares where the path has the hero one second before and one second after now: from (0, 0,
    // 0) to (0, 0, 8) gives (0, 0, 1). Equal points give no direction, which the next line
    // catches.
    const Vec3 direction = Normalized(PositionAt(now.AddSeconds(1)) - PositionAt(now.AddSeconds(-1)));
    return direction != Vec3(0) ? direction : AngleAxis(Random::Range(0, 360), Axis::up) * Axis::forward;
}

std::int64_t LocalHeroMovementManager::CurrentZone() const {
    return upcomingZone != noUpcomingZone ? upcomingZone : ZoneFromLocalMovement();
}

Task<> LocalHeroMovementManager::RunUpdateCheck() {
    std::int64_t zone = CurrentZone();
    for (;;) {
        co_await NextFrame();
        // A second attempt at loading the session has put another manager in charge.
        if (clientState.localHeroMovementManager.get() != this)
            co_return;
        try {
            // `zone` is already updated when the event is raised, so a listener that throws does
            // not get the same change again in the next frame. Going from 3 to 5 raises 5 once.
            if (const std::int64_t previous = std::exchange(zone, CurrentZone()); previous != zone)
                zoneChanged.Raise(zone);
            // The loop stands still while an area's discovery is awaited, so a zone change in that
            // time is raised afterwards.
            if (const AreaData* area = FindEnteredArea())
                co_await EnterArea(area);
        } catch (...) {
            Log::Exception();
        }
    }
}

const AreaData* LocalHeroMovementManager::FindEnteredArea() const {
    const DateTime now = serverTime.UtcNow();
    const MovementSegment* segment = MovementSegments::GetCurrentSegment(segments, now);
    // While an upcoming zone is set, the path may still lie in the old one, whose areas must not
    // be entered any more.
    if (!segment || segment->zoneId != CurrentZone())
        return nullptr;
    const AreaData* area = areaLookup.GetArea(segment->zoneId, ToKorvexVector(segment->SamplePosition(now)));
    if (!area)
        area = areaLookup.GetArea(segment->areaId);
    // Outside all areas `area` is null and so is the result; the current area thus stays until
    // another is entered.
    return area == currentArea ? nullptr : area;
}

Task<> LocalHeroMovementManager::EnterArea(const AreaData* area) {
    // Set before the first event or wait, so that a failure further down does not make the next
    // frame enter the same area again.
    currentArea = area;
    const std::int64_t id = area->AreaId();
    const std::string name = area->blueprint ? area->blueprint->name : "";
    Log::Info("Entering Area {} {} z:{}", name.empty() ? std::to_string(id) : name, id, CurrentZone());

    IDiscoveredAreaManager& discovered = *clientState.discoveredAreaManager;
    const bool wasDiscovered = discovered.DiscoveredAreas().Contains(id);
    if (wasDiscovered)
        announcements.AddAnnouncement({name, "", AnnouncementMessageType::Neutral, Ease::OutCirc});
    try {
        areaChanged.Raise(*area);
    } catch (...) {
        Log::Exception();
    }
    if (wasDiscovered)
        co_return;
    // A discovery is only announced once the server has agreed to it. An area has no edge to see, so a banner that
    // waits for one answer does not feel late; a slower answer lets the area show at once and brings the news after.
    const Task<> discovering = discovered.DiscoverArea(id);
    // An answer after 0.4 seconds gives one banner with the news. An answer after 3 seconds gives
    // a bare banner at 1 second and another with the news at 3, if the discovery stands.
    try {
        co_await WhenAny(discovering, Delay(longestDiscoveryWait));
    } catch (...) {
        Log::Exception();
    }
    // A discovery that broke down leaves the area listed although the server never heard of it.
    const auto stands = [&] { return !discovering.IsFaulted() && discovered.DiscoveredAreas().Contains(id); };
    const bool isAnswered = discovering.IsCompleted();
    announcements.AddAnnouncement(
        {name, isAnswered && stands() ? "New Area Discovered!" : "", AnnouncementMessageType::Neutral, Ease::OutCirc});
    if (isAnswered)
        co_return;
    // A failure is thrown from here to `RunUpdateCheck`, which logs it and goes on.
    co_await discovering;
    if (stands())
        announcements.AddAnnouncement({name, "New Area Discovered!", AnnouncementMessageType::Neutral, Ease::OutCirc});
}

} // namespace tolvaris
