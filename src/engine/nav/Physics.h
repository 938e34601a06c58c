#pragma once

#include "engine/nav/BoxCollider.h"
#include "engine/nav/RayGrid.h"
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

/// Answers ray casts and raises the triggers' events. Nothing falls or collides here. A ray tests only the solids
/// whose bounds stand in the columns of the ground that it crosses, nearest first, and those too large for the grid or
/// not shaped by themselves.
class Physics final : public EngineSystem {
public:
    static constexpr float unlimited = std::numeric_limits<float>::infinity();

    /// Which solids a ray may hit: all, or only the obstacles that agents walk around, such as walls but not the
    /// ground or a body.
    enum class Solids { All, Obstacles };
    /// The nearest enabled collider of `which` along the ray whose object is on one of `layers`; of those at the same
    /// distance, the one enabled last.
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

    static constexpr std::uint32_t noSlot = std::numeric_limits<std::uint32_t>::max();

    struct Solid {
        /// Null while the slot is free.
        Collider* collider = nullptr;
        const SceneObject* object = nullptr;
        /// Around its surface, with room for rounding: a ray that passes them by misses the surface. Unknown for one
        /// that is not shaped by itself, whose surface is made only when a ray needs it.
        Vec3 low{0};
        Vec3 high{0};
        /// Goes up with each one enabled, and breaks ties.
        std::uint64_t order = 0;
        /// The object's PoseVersion that the solid was placed for.
        std::uint32_t pose = 0;
        /// The ray that last tested it.
        std::uint32_t testedBy = 0;
        /// Its surface changed, and it must be placed again.
        bool isStale = true;
        bool isEverywhere = false;
        bool hasBounds = false;
    };

    void Add(Collider& collider);
    void Remove(Collider& collider);
    /// The collider's surface changed while its pose did not.
    void Forget(const Collider& collider);
    /// Places again the solids that moved or changed since the last ray, if any object moved.
    void Refresh() const;
    void Place(std::uint32_t slot) const;

    mutable std::vector<Solid> solids;
    std::vector<std::uint32_t> freeSlots;
    std::uint64_t enabledCount = 0;
    /// Solids that the grid refused, tested by every ray, in no order.
    mutable std::vector<std::uint32_t> everywhere;
    mutable RayGrid grid;
    mutable std::uint64_t refreshedEpoch = 0;
    mutable bool anyStale = false;
    mutable std::uint32_t rays = 0;
    std::vector<BoxCollider*> triggers;
    std::vector<BoxCollider*> bodies;
    std::vector<Contact> contacts;
};

} // namespace tolvaris
