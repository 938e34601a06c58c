#include "game/world/heroes/LocalHeroMovementPresenter.h"

#include "core/Scheduler.h"
#include "core/ScopeGuard.h"
#include "core/Waits.h"
#include "engine/nav/NavAgent.h"
#include "engine/nav/Physics.h"
#include "engine/platform/Platform.h"
#include "engine/render/Camera.h"
#include "engine/scene/SceneManager.h"
#include "game/state/ClientState.h"
#include "game/state/analytics/IAnalyticsManager.h"
#include "game/state/areas/AreaData.h"
#include "game/state/areas/IAreaLookup.h"
#include "game/state/movement/DomainVector3Extensions.h"
#include "game/state/movement/ILocalHeroMovementManager.h"
#include "game/state/social/IHeroPublicProfileProvider.h"
#include "game/state/time/IServerTime.h"
#include "game/world/portals/PortalSequence.h"
#include "protocol/Conversions.h"

namespace tolvaris {
namespace {

/// Seconds between two position reports, at least.
constexpr double sendFrequency = 0.7;
/// The server's own sequences are shown this many seconds early.
constexpr double serverSequenceLead = 1.5;
/// A zone starts loading this many seconds before a sequence reaches it.
constexpr double zoneLoadLead = 1;
constexpr int groundLayer = 7;
/// How far standing the hero on the ground may move him from where the server has him without a report.
constexpr float settleTolerance = 0.01f;

float LengthSq(Vec3 vector) {
    return glm::dot(vector, vector);
}

bool IsRefused(const Task<Response<HeroMovementDto>>& move) {
    return move.IsCompleted() && (move.IsFaulted() || !move.Result().IsSuccessful());
}

} // namespace

LocalHeroMovementPresenter::LocalHeroMovementPresenter(Ref<ILocalHeroMovementView> view, const IServerTime& serverTime,
                                                       ClientState& clientState)
    : view(view), scenes(view->HeroTransform().Scenes()), serverTime(serverTime), clientState(clientState),
      localHeroMovementManager(*clientState.localHeroMovementManager),
      direction(localHeroMovementManager.CurrentDirection()) {
    subscriptions += clientState.heroPublicProfileProvider->Get(clientState.CurrentHeroId())
                         .Changed()
                         .Subscribe(view.Get(), &ILocalHeroMovementView::UpdateProfile);
    view->UpdateProfile(clientState.GetLocalPublicProfile());

    subscriptions += localHeroMovementManager.localHeroPositionInvalidated.Subscribe(
        this, &LocalHeroMovementPresenter::ReturnToServerPosition);
    subscriptions += localHeroMovementManager.localHeroPositionReset.Subscribe(
        [this](const std::vector<MovementSegmentUpdateDto>& path) { return PerformFollowSequence(path, 0, 0); });
}

Vec3 LocalHeroMovementPresenter::Position() const {
    return localHeroMovementManager.LocalWorldPosition();
}

void LocalHeroMovementPresenter::SetPosition(Vec3 position) {
    PlaceIn(position, currentLoadedZoneId);
}

void LocalHeroMovementPresenter::PlaceIn(Vec3 position, std::int64_t zone) {
    localHeroMovementManager.SetLocalWorldPosition(position);
    positionZone = zone;
    isSettleOwed = zone != currentLoadedZoneId;
}

void LocalHeroMovementPresenter::UpdateCurrentZone(std::int64_t zoneId, bool resetPosition) {
    const bool isNewScene = zoneId != currentLoadedZoneId;
    currentLoadedZoneId = zoneId;
    // The place that the hero was given before any zone was loaded is one in the zone loaded for him.
    if (positionZone == -1)
        positionZone = zoneId;
    if (resetPosition)
        WarpTo(localHeroMovementManager.ServerWorldPosition());
    else if (isNewScene && !isInFollowSegment && positionZone != zoneId)
        TakeServerPlaceInLoadedZone();
    // The first Update may be a while coming, and others look at the model before it.
    view->UpdateLocalHeroMovement(Position(), direction, velocity);
}

void LocalHeroMovementPresenter::Update() {
    // The time that the frames stopped for is no walk of the hero's: the report held back then tells only the steps
    // that he took before, and those he takes from now on.
    if (const auto stoppedAt = std::exchange(heldBackAt, std::nullopt))
        lastSentTime += scenes.Clock().Time() - *stoppedAt;
    // A sequence that the server played for the hero while the frames were stopped has moved him there, maybe into
    // another zone: the step that the game still shows is undone, and no report of it may undo the sequence.
    if (awaySince && !isInFollowSegment && !IsServerSequenceDue()) {
        if (IsMovedByServerSince(*std::exchange(awaySince, std::nullopt))) {
            ReturnToServerPosition();
            lastSentPosition = Position();
            lastSentTime = scenes.Clock().Time();
            isReportOwed = false;
        }
    }
    // He has waited for the scene of his zone off any mesh: now he stands on its mesh and ground.
    if (isSettleOwed && !isInFollowSegment && positionZone == currentLoadedZoneId) {
        isSettleOwed = false;
        const bool isTold = LengthSq(Position() - lastSentPosition) < 1e-10f;
        if (view->Agent().Warp(Position())) {
            SetPosition(view->Agent().Object().Position());
            SnapToGround();
            // A mesh that lies a hair off the server's point is no step to tell.
            if (isTold && glm::distance(Position(), lastSentPosition) < settleTolerance)
                lastSentPosition = Position();
        } else {
            // His steps took him where the scene has no mesh: he goes back to where the server has him, and the spot
            // that he reached is never told.
            ReturnToServerPosition();
            lastSentPosition = Position();
            lastSentTime = scenes.Clock().Time();
            isReportOwed = false;
        }
    }
    if (std::exchange(shouldValidatePosition, false))
        SnapToGround();
    if (!isInFollowSegment && HasServerSequenceAhead())
        Ignore(MoveAlongSegments(localHeroMovementManager.CurrentSegments()));

    switch (currentHeroState) {
    case HeroMovementState::InFollowSegment: break;
    case HeroMovementState::Pathfinding: UpdatePathfinding(); break;
    case HeroMovementState::Joystick: UpdateJoystick(); break;
    case HeroMovementState::Idle: UpdateIdle(); break;
    }

    if (!isInFollowSegment)
        ReportPosition();
    view->UpdateLocalHeroMovement(Position(), direction, velocity);
}

bool LocalHeroMovementPresenter::IsSteered() const {
    return view->IsJoystickActive() && glm::dot(view->JoystickValue(), view->JoystickValue()) > 0.001f;
}

void LocalHeroMovementPresenter::UpdateIdle() {
    if (IsSteered()) {
        currentHeroState = HeroMovementState::Joystick;
        TryGuaranteeAgentValid();
    }
    ReadDeveloperInput();
    velocity = Vec3(0);
}

void LocalHeroMovementPresenter::UpdateJoystick() {
    NavAgent& agent = view->Agent();
    agent.SetStopped(true);
    if (!IsSteered()) {
        currentHeroState = HeroMovementState::Idle;
        return;
    }

    const float deltaTime = scenes.Clock().DeltaTime();
    const Vec3 predicted = Position() + velocity * deltaTime;
    const Vec3 input(view->JoystickValue().x, 0, view->JoystickValue().y);
    direction = Normalized(input);
    velocity = input * movementSpeed;
    if (!IsAgentValid()) {
        // Without a mesh of his zone under him, the step is reckoned in the coordinates that he already has.
        PlaceIn(predicted, positionZone);
        return;
    }

    const Vec3 before = agent.Object().Position();
    agent.Move(velocity * deltaTime);
    SetPosition(agent.Object().Position());
    if (glm::distance(Position(), before) <= 0.01f)
        velocity = Vec3(0);
}

void LocalHeroMovementPresenter::ReadDeveloperInput() {
    const Input& input = scenes.GetPlatform().GetInput();
    if (input.WasPressed(MouseButton::Fourth) && TryGuaranteeAgentValid()) {
        if (const auto point = PointUnderMouse()) {
            view->Agent().SetDestination(*point);
            currentHeroState = HeroMovementState::Pathfinding;
        }
    }
    if (input.WasPressed(MouseButton::Fifth) || input.WasPressed(Key::Space)) {
        if (const auto point = PointUnderMouse())
            WarpTo(*point);
    }
    if (input.WasPressed(MouseButton::Middle) && input.IsHeld(Key::L))
        WarpTo(Vec3(0));
}

void LocalHeroMovementPresenter::UpdatePathfinding() {
    if (!IsAgentValid() || IsSteered()) {
        currentHeroState = IsSteered() ? HeroMovementState::Joystick : HeroMovementState::Idle;
        return;
    }
    NavAgent& agent = view->Agent();
    if (scenes.GetPlatform().GetInput().WasPressed(MouseButton::Fourth)) {
        if (const auto point = PointUnderMouse())
            agent.SetDestination(*point);
    }

    if (Normalized(velocity) != Vec3(0))
        direction = Normalized(velocity);
    velocity = agent.Velocity();
    agent.SetStopped(agent.RemainingDistance() < 0.1f);
    if (agent.IsStopped())
        currentHeroState = HeroMovementState::Idle;
    else
        SetPosition(agent.Object().Position());
}

std::optional<Vec3> LocalHeroMovementPresenter::PointUnderMouse() const {
    const Camera* camera = Camera::Main(scenes);
    if (!camera)
        return std::nullopt;
    const Ray ray = camera->ScreenPointToRay(scenes.GetPlatform().GetInput().MousePosition());
    const auto hit = scenes.System<Physics>().Raycast(ray);
    return hit ? std::optional(hit->point) : std::nullopt;
}

void LocalHeroMovementPresenter::ReportPosition() {
    const double now = scenes.Clock().Time();
    if (isReportOwed || now - lastSentTime > sendFrequency)
        SendUnsentPosition(now);
}

void LocalHeroMovementPresenter::ReportUnsentPosition() {
    const double now = scenes.Clock().Time();
    if (isInFollowSegment)
        return;
    if (!awaySince)
        awaySince = serverTime.UtcNow();
    if (SendUnsentPosition(now))
        return;
    // The first frame that may sends it, however soon: the server goes on deciding from where he was until then.
    isReportOwed = true;
    if (!heldBackAt)
        heldBackAt = now;
}

bool LocalHeroMovementPresenter::SendUnsentPosition(double now) {
    if (LengthSq(Position() - lastSentPosition) < 1e-10f) {
        isReportOwed = false;
        return true;
    }
    // The server's path may have changed since the last frame looked: a sequence that it holds and that is due has not
    // started here yet, and the report's walk would take its place on the server.
    if (IsServerSequenceDue())
        return false;
    // One that may not go yet stays owed, and the next frames send it once it may: else the walk that it tells would
    // count as told.
    if (!SendPositionUpdate(Position(), now - lastSentTime)) {
        isReportOwed = true;
        return false;
    }
    lastSentPosition = Position();
    lastSentTime = now;
    isReportOwed = false;
    return true;
}

bool LocalHeroMovementPresenter::SendPositionUpdate(Vec3 newPosition, double elapsed) {
    const AreaData* shown = localHeroMovementManager.CurrentArea();
    if (!shown || localHeroMovementManager.UpcomingZone() != ILocalHeroMovementManager::noUpcomingZone)
        return false;
    // The report names the area of the place that it reports. The one on show follows the server's copy of the walk,
    // which trails the hero: the report that ends a walk just past an area's edge would name the area he has left,
    // and the server would go on holding him there once he stands still.
    const std::int64_t zone = localHeroMovementManager.CurrentZone();
    // The coordinates of one zone name another place, or none, in the next.
    if (zone != positionZone)
        return false;
    const AreaData* there = clientState.areaLookup->GetArea(zone, newPosition);
    // The extra half second keeps other players' copies of the hero walking until the next report.
    Ignore(localHeroMovementManager.Move({{.endOffset = elapsed + 0.5,
                                           .to = Vector3Extensions::ToDto(ToDomainVector(newPosition)),
                                           .type = MovementSegmentType::Running,
                                           .zoneId = zone,
                                           .areaId = (there ? there : shown)->AreaId()}}));
    return true;
}

bool LocalHeroMovementPresenter::HasServerSequenceAhead() const {
    const Path& segments = localHeroMovementManager.CurrentSegments();
    const DateTime time = serverTime.UtcNow().AddSeconds(serverSequenceLead);
    const MovementSegment* segment = MovementSegments::GetCurrentSegment(segments, time);
    return segment && segment->type != MovementSegmentType::Running && segments.back().end > time;
}

bool LocalHeroMovementPresenter::IsServerSequenceDue() const {
    const DateTime now = serverTime.UtcNow();
    const DateTime ahead = now.AddSeconds(serverSequenceLead);
    // One that begins and ends within the lead is never the segment current at its far end.
    return HasServerSequenceAhead() ||
           std::ranges::any_of(localHeroMovementManager.CurrentSegments(), [&](const MovementSegment& segment) {
               return segment.type != MovementSegmentType::Running && segment.start < ahead && segment.end > now;
           });
}

bool LocalHeroMovementPresenter::IsMovedByServerSince(DateTime time) const {
    const DateTime now = serverTime.UtcNow();
    return std::ranges::any_of(localHeroMovementManager.CurrentSegments(), [&](const MovementSegment& segment) {
        return segment.type != MovementSegmentType::Running && segment.end > time && segment.end <= now;
    });
}

bool LocalHeroMovementPresenter::IsServerBehind() const {
    const Path& segments = localHeroMovementManager.CurrentSegments();
    return HasServerSequenceAhead() ||
           (!segments.empty() && segments.back().zoneId != localHeroMovementManager.ZoneFromLocalMovement());
}

Task<> LocalHeroMovementPresenter::MoveAlongSegments(Path segments) {
    BeginSequence();
    const ScopeGuard end([this] { EndSequence(); });
    Face(segments.front());
    const MovementSegment& last = segments.back();
    for (DateTime time; time < last.end;) {
        co_await NextFrame();
        time = serverTime.UtcNow().AddSeconds(serverSequenceLead);
        Follow(segments, time);
    }
    if (last.zoneId == currentLoadedZoneId)
        co_return;

    // Playing early has outrun the change of zone, and the hero must not bring its old coordinates along.
    velocity = Vec3(0);
    while (serverTime.UtcNow() <= last.end)
        co_await NextFrame();
    PlaceIn(ToKorvexVector(last.to), last.zoneId);
}

Task<> LocalHeroMovementPresenter::PerformPortalTransition(BlueprintPtr<PortalBlueprint> from,
                                                           BlueprintPtr<PortalBlueprint> to) {
    const auto segments = ComposePortalSequence(*from, *to, *clientState.areaLookup);
    if (isInFollowSegment || segments.empty())
        co_return;
    co_await PerformFollowSequence(segments, portalApproachSeconds, 1);
    clientState.analyticsManager->TrackPortalTransition(*from, *to, Position());
}

Task<> LocalHeroMovementPresenter::PerformFollowSequence(std::vector<MovementSegmentUpdateDto> segmentsUpdate,
                                                         float timeStartOffset, std::size_t skipStart) {
    if (isInFollowSegment || segmentsUpdate.size() <= skipStart)
        co_return;
    BeginSequence();
    const ScopeGuard end([this] { EndSequence(); });
    const auto move = localHeroMovementManager.Move(segmentsUpdate);

    segmentsUpdate[skipStart].from = ToDto(Position());
    const DateTime now = serverTime.UtcNow();
    Path segments;
    for (const MovementSegmentUpdateDto& update : std::span(segmentsUpdate).subspan(skipStart))
        segments.push_back(ToDomain(update, now));
    co_await MoveAlongOwnSegments(std::move(segments), timeStartOffset, move);

    // Letting go before the server has caught up would bring the old zone back, or play the way once more.
    while (!move.IsCompleted() || (!IsRefused(move) && IsServerBehind()))
        co_await NextFrame();
    if (IsRefused(move))
        ReturnToServerPosition();
    (void)co_await move;
}

Task<> LocalHeroMovementPresenter::MoveAlongOwnSegments(Path segments, float timeStartOffset,
                                                        Task<Response<HeroMovementDto>> move) {
    Face(segments.front());
    const MovementSegment& last = segments.back();
    for (DateTime time; time <= last.end;) {
        co_await NextFrame();
        if (IsRefused(move))
            co_return;
        time = serverTime.UtcNow().AddSeconds(timeStartOffset);
        const MovementSegment* upcoming = MovementSegments::GetCurrentSegment(segments, time.AddSeconds(zoneLoadLead));
        localHeroMovementManager.SetUpcomingZone(upcoming ? upcoming->zoneId
                                                          : ILocalHeroMovementManager::noUpcomingZone);
        Follow(segments, time);
    }

    velocity = Vec3(0);
    if (last.zoneId == currentLoadedZoneId)
        view->Agent().Warp(ToKorvexVector(last.to));
    PlaceIn(ToKorvexVector(last.to), last.zoneId);
    co_await NextFrame();
}

void LocalHeroMovementPresenter::BeginSequence() {
    isInFollowSegment = true;
    currentHeroState = HeroMovementState::InFollowSegment;
    velocity = Vec3(0);
    view->Agent().SetEnabled(false);
}

void LocalHeroMovementPresenter::EndSequence() {
    isInFollowSegment = false;
    // The hero stands where the sequence left him, as the server has him.
    isReportOwed = false;
    heldBackAt.reset();
    awaySince.reset();
    currentHeroState = HeroMovementState::Idle;
    lastSentPosition = Position();
    lastSentTime = scenes.Clock().Time();
    view->Agent().SetEnabled(true);
    localHeroMovementManager.SetUpcomingZone(ILocalHeroMovementManager::noUpcomingZone);
}

void LocalHeroMovementPresenter::Follow(const Path& segments, DateTime time) {
    const MovementSegment* segment = MovementSegments::GetCurrentSegment(segments, time);
    if (!segment || segment->zoneId != currentLoadedZoneId)
        return;
    const Vec3 position = ToKorvexVector(segment->SamplePosition(time));
    const float deltaTime = scenes.Clock().DeltaTime();
    velocity = deltaTime > 0 ? (position - Position()) / deltaTime : Vec3(0);
    SetPosition(position);
    Face(*segment);
}

void LocalHeroMovementPresenter::Face(const MovementSegment& segment) {
    const Vec3 way = ToKorvexVector(segment.to) - ToKorvexVector(segment.from);
    if (glm::length(way) > 0.001f)
        direction = Normalized(way);
}

void LocalHeroMovementPresenter::ReturnToServerPosition() {
    const Vec3 point = localHeroMovementManager.ServerWorldPosition();
    const std::int64_t zone = localHeroMovementManager.ZoneFromLocalMovement();
    const bool isOnPath =
        MovementSegments::GetCurrentSegment(localHeroMovementManager.CurrentSegments(), serverTime.UtcNow()) != nullptr;
    if (isOnPath && zone != currentLoadedZoneId) {
        // The loaded zone's mesh and ground are no measure of a point in another: he waits there for its scene, which
        // puts him on its own.
        PlaceIn(point, zone);
        return;
    }
    WarpTo(point);
    shouldValidatePosition = true;
}

void LocalHeroMovementPresenter::TakeServerPlaceInLoadedZone() {
    // His coordinates are those of a zone whose scene has gone. Once the server has him in the one that came, he is
    // where the server has him: no report of a place in the old one may move him there.
    if (localHeroMovementManager.ZoneFromLocalMovement() != currentLoadedZoneId)
        return;
    ReturnToServerPosition();
    lastSentPosition = Position();
    lastSentTime = scenes.Clock().Time();
    isReportOwed = false;
    // No report is held back any more: the time since is no walk to leave out of the next. A sequence of the
    // server's that ends after this is still to undo the place shown, so the time away stays.
    heldBackAt.reset();
}

void LocalHeroMovementPresenter::SnapToGround() {
    const Ray down{view->HeroTransform().Position() + Axis::up * 50.0f, -Axis::up};
    if (const auto hit = scenes.System<Physics>().Raycast(down, Physics::unlimited, LayerMask::Of(groundLayer)))
        WarpTo(hit->point);
}

void LocalHeroMovementPresenter::WarpTo(Vec3 point) {
    view->Agent().Warp(point);
    SetPosition(view->Agent().Object().Position());
}

bool LocalHeroMovementPresenter::IsAgentValid() const {
    // The mesh under him is that of the loaded zone, which is no measure of a place in another.
    if (positionZone != currentLoadedZoneId)
        return false;
    return view->Agent().IsOnNavMesh() && view->Agent().NavMeshOwner();
}

bool LocalHeroMovementPresenter::TryGuaranteeAgentValid() {
    if (IsAgentValid())
        return true;
    view->Agent().SetEnabled(false);
    view->Agent().SetEnabled(true);
    return IsAgentValid();
}

} // namespace tolvaris
