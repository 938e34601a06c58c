/*
 * Casts rays against the solid colliders and reports which bodies enter and leave the triggers.
 * Add gives each solid a slot and only marks it stale; the next ray calls Refresh, which has Place
 * put it in the grid or in the list that every ray tests. A ray goes through that list first and
 * then walks the grid, and each hit shortens what is left of it. Triggers take no slot:
 * AfterUpdate compares their overlaps with those of the update before.
 */
#include "engine/nav/Physics.h"

#include "core/Log.h"
#include "engine/nav/WorldLimits.h"

#include <algorithm>
#include <cmath>

namespace tolvaris {

namespace {

/// Room around a solid's bounds for what its surface's tests let through at the seams, and for rounding.
Vec3 Margin(Vec3 low, Vec3 high) {
    // A box from (0, 0, 0) to (10, 0, 0) gets 0.01 + 0.01 on every axis and 0.0001 more along x,
    // where its coordinates are larger and round more coarsely.
    return Vec3(1e-2f + 1e-3f * glm::length(high - low)) + glm::max(glm::abs(low), glm::abs(high)) * 1e-5f;
}

} // namespace

std::optional<RaycastHit> Physics::Raycast(const Ray& ray, float maxDistance, LayerMask layers, Solids which) const {
    Refresh();
    const Vec3 direction = Normalized(ray.direction);
    // Each ray has its own number, stamped on the solids it tests, since a solid may stand in
    // several columns. 0 marks a solid that no ray has tested, so when the count wraps, the stamps
    // are cleared and it goes on from 1. Otherwise an old stamp could pass for the new ray's.
    if (++rays == 0) {
        for (Solid& solid : solids)
            solid.testedBy = 0;
        rays = 1;
    }
    std::optional<RaycastHit> nearest;
    std::uint64_t nearestOrder = 0;
    // As a walk through every solid in the order they were enabled would have it: the nearest, and at the same
    // distance the later one.
    const auto test = [&](std::uint32_t slot) {
        // The stamp is set even when the solid is then turned down. That holds for the whole ray,
        // because maxDistance only shrinks.
        Solid& solid = solids[slot];
        if (std::exchange(solid.testedBy, rays) == rays ||
            (solid.hasBounds &&
             !MeetsBox(ray.origin, direction, maxDistance + RayGrid::Slack(maxDistance), solid.low, solid.high)))
            return;
        Collider* const collider = solid.collider;
        if (!layers.Contains(solid.object->Layer()) || (which == Solids::Obstacles && collider->IsWalkable()))
            return;
        if (const auto hit = collider->Surface().Raycast(ray.origin, direction, maxDistance)) {
            // The surface also reports a hit at exactly maxDistance, which is the nearest distance
            // so far. The grid visits solids in no order of enabling, so the tie is settled here.
            if (nearest && hit->distance == maxDistance && solid.order < nearestOrder)
                return;
            maxDistance = hit->distance;
            // The surface's normal may belong to either face and have any length. One that points
            // along the ray is turned round to face its origin.
            const Vec3 normal = glm::normalize(glm::dot(hit->normal, direction) > 0 ? -hit->normal : hit->normal);
            nearest = {ray.origin + direction * hit->distance, normal, hit->distance, collider};
            nearestOrder = solid.order;
        }
    };

    for (const std::uint32_t slot : everywhere)
        test(slot);
    // The walk turns coordinates into column numbers, which NaN or a huge value would spoil. Such
    // a ray tries every slot in use instead, and the stamps skip those already tested.
    if (IsWithinWorld(ray.origin) && IsWithinWorld(direction) && !std::isnan(maxDistance)) {
        grid.Walk(ray.origin, direction, maxDistance, [&](std::span<const RayGrid::Id> cell) {
            for (const RayGrid::Id slot : cell)
                test(slot);
            // The shortened length ends the walk before columns that lie wholly behind the hit.
            return maxDistance;
        });
    } else {
        for (std::uint32_t slot = 0; slot < solids.size(); ++slot)
            if (solids[slot].collider)
                test(slot);
    }
    return nearest;
}

void Physics::AfterUpdate() {
    std::vector<Contact> present;
    for (BoxCollider* const trigger : triggers)
        for (BoxCollider* const body : bodies)
            if (trigger->Overlaps(*body))
                present.push_back({trigger, body});
    // The new contacts are stored before any event is raised, and the reports run over local
    // lists, so handlers may add or remove colliders meanwhile. Remove leaves the contacts alone:
    // a pair whose body was taken out is still reported as exited here, unless its trigger is
    // destroyed.
    const std::vector<Contact> past = std::exchange(contacts, present);

    const auto report = [](const auto& these, const auto& others, Event<BoxCollider&> BoxCollider::* event) {
        for (const Contact& contact : these) {
            // A handler that throws is logged, and the remaining contacts are still reported.
            try {
                if (!contact.trigger->IsDestroyed() && std::ranges::find(others, contact) == others.end())
                    (*contact.trigger.*event).Raise(*contact.body);
            } catch (...) {
                Log::Exception();
            }
        }
    };
    report(past, present, &BoxCollider::exited);
    report(present, past, &BoxCollider::entered);
}

void Physics::Add(Collider& collider) {
    if (!collider.IsTrigger()) {
        // Adding a solid again gives it a new order, so it counts as enabled last, and keeps it
        // from standing twice among the bodies.
        if (collider.physicsSlot != noSlot)
            Remove(collider);
        std::uint32_t slot = static_cast<std::uint32_t>(solids.size());
        if (freeSlots.empty()) {
            solids.emplace_back();
        } else {
            // Reusing slots keeps the numbers small, as the grid needs: it keeps an array indexed
            // by them.
            slot = freeSlots.back();
            freeSlots.pop_back();
        }
        solids[slot] = {.collider = &collider, .object = &collider.Object(), .order = ++enabledCount};
        collider.physicsSlot = slot;
        anyStale = true;
    }
    if (auto* const box = dynamic_cast<BoxCollider*>(&collider); box && (box->IsTrigger() || box->IsBody()))
        (box->IsTrigger() ? triggers : bodies).push_back(box);
}

void Physics::Remove(Collider& collider) {
    if (const std::uint32_t slot = std::exchange(collider.physicsSlot, noSlot); slot != noSlot) {
        // Must come before the slot is reset below, which clears the flag.
        if (std::exchange(solids[slot].isEverywhere, false))
            std::erase(everywhere, slot);
        grid.Remove(slot);
        solids[slot] = {};
        freeSlots.push_back(slot);
    }
    std::erase(triggers, &collider);
    std::erase(bodies, &collider);
}

void Physics::Forget(const Collider& collider) {
    // Expects a collider that holds a slot. Several changes between two rays cost one placing.
    solids[collider.physicsSlot].isStale = true;
    anyStale = true;
}

void Physics::Refresh() const {
    // Read before the loop, so that a move during it leaves the stored epoch behind and the next
    // ray looks again.
    const std::uint64_t epoch = SceneObject::PoseEpoch();
    if (!anyStale && epoch == refreshedEpoch)
        return;
    for (std::uint32_t slot = 0; slot < solids.size(); ++slot) {
        const Solid& solid = solids[slot];
        if (solid.collider && (solid.isStale || solid.object->PoseVersion() != solid.pose))
            Place(slot);
    }
    refreshedEpoch = epoch;
    anyStale = false;
}

void Physics::Place(std::uint32_t slot) const {
    Solid& solid = solids[slot];
    solid.pose = solid.object->PoseVersion();
    solid.isStale = false;
    // One whose surface is made of what may change meanwhile is tested by every ray, which makes the surface as late
    // as a walk through every solid would.
    if (!solid.collider->IsShapedByItself()) {
        // Without bounds, the box test cannot turn this solid away.
        if (!std::exchange(solid.isEverywhere, true))
            everywhere.push_back(slot);
        return;
    }
    const TriangleTree& surface = solid.collider->Surface();
    solid.hasBounds = true;
    // An empty surface is never hit, and goes nowhere.
    bool isEverywhere = false;
    if (surface.IsEmpty()) {
        grid.Remove(slot);
    } else {
        const Vec3 margin = Margin(surface.Low(), surface.High());
        solid.low = surface.Low() - margin;
        solid.high = surface.High() + margin;
        isEverywhere = !grid.Insert(slot, solid.low, solid.high);
    }
    // The list changes only when the flag flips, so a slot never stands in it twice.
    if (std::exchange(solid.isEverywhere, isEverywhere) == isEverywhere)
        return;
    if (isEverywhere)
        everywhere.push_back(slot);
    else
        std::erase(everywhere, slot);
}

} // namespace tolvaris
