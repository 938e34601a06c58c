#pragma once

#include "engine/nav/BoxCollider.h"
#include "engine/scene/EngineSystem.h"
#include "engine/scene/LayerMask.h"

#include <limits>

namespace tolvaris {

struct RaycastHit {
    Vec3 point{0};
    /// Of length 1, on the side that the ray came from.
    Vec3 normal{0};
    float distance = 0;
    Ref<Collider> collider;
};

/// Answers ray casts and raises the triggers' events. Nothing falls or collides here.
class Physics final : public EngineSystem {
public:
    static constexpr float unlimited = std::numeric_limits<float>::infinity();

    /// Which solids a ray may hit: all, or only the obstacles that agents walk around, such as walls but not the
    /// ground or a body.
    enum class Solids { All, Obstacles };
    /// The nearest enabled collider of `which` along the ray whose object is on one of `layers`.
    std::optional<RaycastHit> Raycast(const Ray& ray, float maxDistance = unlimited,
                                      LayerMask layers = LayerMask::All(), Solids which = Solids::All) const;

    void AfterUpdate() override;

private:
    friend class Collider;

    struct Contact {
        Ref<BoxCollider> trigger;
        Ref<BoxCollider> body;

        bool operator==(const Contact&) const = default;
    };

    void Add(Collider& collider);
    void Remove(Collider& collider);

    std::vector<Collider*> solids;
    std::vector<BoxCollider*> triggers;
    std::vector<BoxCollider*> bodies;
    std::vector<Contact> contacts;
};

} // namespace tolvaris
