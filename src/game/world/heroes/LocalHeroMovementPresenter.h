#pragma once

#include "core/Event.h"
#include "core/Ref.h"
#include "domain/movement/MovementSegment.h"
#include "engine/platform/Math.h"
#include "game/state/Forward.h"
#include "protocol/Response.h"
#include "protocol/records/MovementDtos.h"

namespace tolvaris {

class NavAgent;
class SceneManager;
class SceneObject;
struct HeroPublicProfile;

/// The local hero's model and the joystick that steers it.
class ILocalHeroMovementView : public virtual RefCounted {
public:
    /// The shaped deflection, of length 0 to 1.
    virtual Vec2 JoystickValue() const = 0;
    virtual bool IsJoystickActive() const = 0;
    virtual NavAgent& Agent() const = 0;
    virtual SceneObject& HeroTransform() const = 0;
    virtual void UpdateLocalHeroMovement(Vec3 position, Vec3 direction, Vec3 velocity) = 0;
    virtual void UpdateProfile(const HeroPublicProfile& profile) = 0;
    /// The hero stops until the joystick is pressed anew.
    virtual void CancelJoystick() = 0;
};

/// Moves the player's own hero, by joystick or along a timed sequence, and tells the server where it went.
class LocalHeroMovementPresenter final : public RefCounted {
public:
    enum class HeroMovementState { InFollowSegment, Pathfinding, Joystick, Idle };

    /// World units a second at full deflection.
    static constexpr float movementSpeed = 6;

    LocalHeroMovementPresenter(Ref<ILocalHeroMovementView> view, const IServerTime& serverTime,
                               ClientState& clientState);

    /// One frame.
    void Update();
    /// The scene of this zone is loaded now.
    void UpdateCurrentZone(std::int64_t zoneId, bool resetPosition);
    /// Reports at once where the hero stands, if no report has told it yet: before the server decides something from
    /// where he is, or when the frames that would have sent it are about to stop. Not while a sequence plays or one
    /// that the server holds is about to: a report would cut it short. Then the first frame after the sequence sends
    /// it, unless the sequence has since moved the hero. Should the server play one of its sequences for the hero
    /// before the frames come back, they put him where it left him, as the server has him.
    void ReportUnsentPosition();

    /// Sends the whole sequence and plays it, `timeStartOffset` seconds ahead and without its first `skipStart`
    /// segments. Does nothing while another plays. If the server refuses, the hero returns to where the server has it.
    Task<> PerformFollowSequence(std::vector<MovementSegmentUpdateDto> segmentsUpdate, float timeStartOffset,
                                 std::size_t skipStart);
    Task<> PerformPortalTransition(BlueprintPtr<PortalBlueprint> from, BlueprintPtr<PortalBlueprint> to);

    Vec3 Position() const;
    /// A place in the loaded zone.
    void SetPosition(Vec3 position);

private:
    using Path = std::vector<MovementSegment>;

    /// `position` is in the coordinates of `zone`, whose scene may be yet to load.
    void PlaceIn(Vec3 position, std::int64_t zone);
    void UpdateIdle();
    void UpdateJoystick();
    void UpdatePathfinding();
    void ReadDeveloperInput();
    bool IsSteered() const;
    std::optional<Vec3> PointUnderMouse() const;

    void ReportPosition();
    /// False while a sequence that the server holds is due, or the report may not go yet; true once the server knows
    /// where the hero stands.
    bool SendUnsentPosition(double now);
    /// False when it may not go now: no area, a zone on its way, or coordinates of another zone than the server's.
    bool SendPositionUpdate(Vec3 newPosition, double elapsed);

    bool HasServerSequenceAhead() const;
    /// A special segment of the server's path begins within the lead and has yet to end on the server.
    bool IsServerSequenceDue() const;
    /// The server's path has yet to leave its special segments, or to reach its last zone.
    bool IsServerBehind() const;
    /// A special segment of the server's path has ended between then and now.
    bool IsMovedByServerSince(DateTime time) const;
    Task<> MoveAlongSegments(Path segments);
    Task<> MoveAlongOwnSegments(Path segments, float timeStartOffset, Task<Response<HeroMovementDto>> move);
    void BeginSequence();
    void EndSequence();
    void Follow(const Path& segments, DateTime time);
    void Face(const MovementSegment& segment);

    void ReturnToServerPosition();
    /// The loaded zone's scene has just come, and his coordinates are those of another.
    void TakeServerPlaceInLoadedZone();
    void SnapToGround();
    void WarpTo(Vec3 point);
    bool IsAgentValid() const;
    bool TryGuaranteeAgentValid();

    Ref<ILocalHeroMovementView> view;
    SceneManager& scenes;
    const IServerTime& serverTime;
    ClientState& clientState;
    ILocalHeroMovementManager& localHeroMovementManager;

    HeroMovementState currentHeroState = HeroMovementState::Idle;
    Vec3 velocity{0};
    Vec3 direction;
    Vec3 lastSentPosition{0};
    double lastSentTime = 0;
    std::int64_t currentLoadedZoneId = -1;
    /// The zone whose coordinates `Position` holds; -1 until a zone is loaded for him.
    std::int64_t positionZone = -1;
    bool isInFollowSegment = false;
    bool shouldValidatePosition = false;
    /// He was put in a zone whose scene had yet to load, off its mesh and ground.
    bool isSettleOwed = false;
    /// A report was held back when the frames stopped.
    bool isReportOwed = false;
    /// When it was held back, until the next frame.
    std::optional<double> heldBackAt;
    /// The server time at which the frames stopped, until they are back and no sequence of the server's is due.
    std::optional<DateTime> awaySince;
    Subscriptions subscriptions;
};

} // namespace tolvaris
