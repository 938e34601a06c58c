#include "engine/nav/Physics.h"

#include "core/Log.h"

#include <algorithm>

namespace tolvaris {

std::optional<RaycastHit> Physics::Raycast(const Ray& ray, float maxDistance, LayerMask layers, Solids which) const {
    const Vec3 direction = Normalized(ray.direction);
    std::optional<RaycastHit> nearest;
    for (Collider* const collider : solids) {
        if (!layers.Contains(collider->Object().Layer()) || (which == Solids::Obstacles && collider->IsWalkable()))
            continue;
        if (const auto hit = collider->Surface().Raycast(ray.origin, direction, maxDistance)) {
            maxDistance = hit->distance;
            const Vec3 normal = glm::normalize(glm::dot(hit->normal, direction) > 0 ? -hit->normal : hit->normal);
            nearest = {ray.origin + direction * hit->distance, normal, hit->distance, collider};
        }
    }
    return nearest;
}

void Physics::AfterUpdate() {
    std::vector<Contact> present;
    for (BoxCollider* const trigger : triggers)
        for (BoxCollider* const body : bodies)
            if (trigger->Overlaps(*body))
                present.push_back({trigger, body});
    const std::vector<Contact> past = std::exchange(contacts, present);

    const auto report = [](const auto& these, const auto& others, Event<BoxCollider&> BoxCollider::* event) {
        for (const Contact& contact : these) {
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
    if (!collider.IsTrigger())
        solids.push_back(&collider);
    if (auto* const box = dynamic_cast<BoxCollider*>(&collider); box && (box->IsTrigger() || box->IsBody()))
        (box->IsTrigger() ? triggers : bodies).push_back(box);
}

void Physics::Remove(Collider& collider) {
    std::erase(solids, &collider);
    std::erase(triggers, &collider);
    std::erase(bodies, &collider);
}

} // namespace tolvaris
