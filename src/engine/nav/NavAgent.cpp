/*
 * Walks an object along a path of corners over a navigation mesh. SetDestination fills the path,
 * and OnUpdate uses it up through Move, which ends in StandAt. StandAt remembers where it put the
 * object, and IsOnNavMesh compares that with where the object is now: a move by other code or an
 * expired mesh makes the agent attach anew and lose its path. An agent with nowhere to walk sits
 * out its frames until Stir wakes it.
 */
#include "engine/nav/NavAgent.h"

#include "engine/scene/SceneManager.h"

#include <algorithm>

namespace tolvaris {
namespace {

const Vec3 attachReach(2, 4, 2);
const Vec3 destinationReach(10);
constexpr float arrivalTolerance = 1e-3f;

Vec3 Level(Vec3 vector) {
    return {vector.x, 0, vector.z};
}

} // namespace

bool NavAgent::IsOnNavMesh() {
    if (!IsActiveAndEnabled())
        return false;
    if (place.mesh.expired() || Object().Position() != knownPosition) {
        knownPosition = Object().Position();
        place = Scenes().System<Navigation>().FindNearest(knownPosition, attachReach).value_or(Navigation::Place{});
        corners.clear();
    }
    return !place.mesh.expired();
}

Ref<SceneObject> NavAgent::NavMeshOwner() {
    return IsOnNavMesh() ? place.mesh.lock()->owner.Lock() : nullptr;
}

bool NavAgent::Warp(Vec3 position) {
    Detach();
    const auto found = Scenes().System<Navigation>().FindNearest(position, attachReach);
    if (!found) {
        Object().SetPosition(position);
        moved.Raise(position);
        return false;
    }
    place = *found;
    StandAt(place.point);
    return true;
}

void NavAgent::Move(Vec3 offset) {
    Stir();
    if (IsOnNavMesh())
        StandAt(Scenes().System<Navigation>().Step(*place.mesh.lock()->data, place.point, offset));
}

bool NavAgent::SetDestination(Vec3 point) {
    if (!IsOnNavMesh())
        return false;
    const std::shared_ptr<const NavMeshInstance> instance = place.mesh.lock();
    const NavMeshData& mesh = *instance->data;
    // The mesh that the handle keeps alive is the same one, unchanging, so the same point lies at the same place.
    if (!destination || destination->point != point || destination->mesh.expired() ||
        destination->mesh.lock() != instance)
        destination = Destination{point, place.mesh, mesh.FindNearest(point, destinationReach)};
    // A search that found nothing is remembered too, so asking again for the same point on the
    // same mesh costs no new search.
    if (!destination->end)
        return false;
    corners = mesh.FindPath(place.point, *destination->end);
    // FindPath gives the nearest corner first; reversed, the next one can be taken off the back.
    std::ranges::reverse(corners);
    Stir();
    return true;
}

float NavAgent::RemainingDistance() const {
    float distance = 0;
    for (std::size_t i = 0; i < corners.size(); ++i)
        distance += glm::length(Level(corners[i] - (i + 1 < corners.size() ? corners[i + 1] : place.point.position)));
    return distance;
}

Vec3 NavAgent::DesiredVelocity() const {
    return WantsToWalk() ? Normalized(Level(corners.back() - place.point.position)) * speed : Vec3(0);
}

void NavAgent::OnUpdate() {
    velocity = Vec3(0);
    if (!WantsToWalk()) {
        pace = 0;
        // Only a new path, a shorter stopping distance, going on or a step from elsewhere can change that.
        idle = true;
        SitOutFrames(true);
        return;
    }
    if (!IsOnNavMesh() || DeltaTime() <= 0) {
        pace = 0;
        return;
    }
    pace = MoveTowards(pace, speed, acceleration * DeltaTime());
    const Vec3 start = place.point.position;
    // One frame may pass several corners: with 0.5 to go and the next corner 0.2 away, it steps
    // 0.2 and spends the other 0.3 on the next leg. Move can clear the path by attaching anew, so
    // each round tests it again.
    for (float left = std::min(pace * DeltaTime(), RemainingDistance() - stoppingDistance);
         left > 0 && !corners.empty();) {
        const Vec3 toCorner = Level(corners.back() - place.point.position);
        const float distance = glm::length(toCorner);
        // The corner goes before the step, because Move raises `moved`, and a listener may set a
        // new path.
        if (distance <= left)
            corners.pop_back();
        Move(distance <= left ? toCorner : toCorner * (left / distance));
        left -= distance;
    }
    velocity = (place.point.position - start) / DeltaTime();
}

void NavAgent::Detach() {
    place = {};
    corners.clear();
    velocity = Vec3(0);
    pace = 0;
}

void NavAgent::StandAt(const NavPoint& point) {
    place.point = point;
    Object().SetPosition(point.position);
    // Read back from the object, since IsOnNavMesh compares it exactly with what the object
    // reports.
    knownPosition = Object().Position();
    moved.Raise(knownPosition);
}

bool NavAgent::WantsToWalk() const {
    // The tolerance absorbs rounding: with a stopping distance of 2 it walks at 2.1 left, but not
    // at 2.0005.
    return !stopped && !corners.empty() && RemainingDistance() > stoppingDistance + arrivalTolerance;
}

} // namespace tolvaris
