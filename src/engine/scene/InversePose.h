#pragma once

#include "engine/platform/Math.h"

#include <array>
#include <cstdint>

namespace tolvaris {

class SceneObject;

/// Takes world points into an object's space as its InverseTransformPoint does, to the bit, with the chain above it
/// read once: for a caller that undoes several points through one object while no pose in that chain changes.
class InversePose {
public:
    explicit InversePose(const SceneObject& object);
    InversePose(const InversePose&) = delete;
    InversePose& operator=(const InversePose&) = delete;

    Vec3 operator()(Vec3 world) const;

    /// InverseTransformPoint itself, for a single point: nothing is kept.
    static Vec3 Undo(const SceneObject& object, Vec3 world);

private:
    struct Step {
        Vec3 position;
        /// The inverse of the object's turn, if `turned`.
        Quat undoTurn;
        /// What the point is divided by, if `scaled`.
        Vec3 scale;
        bool turned;
        bool scaled;
    };
    /// Left unmade until filled: a vector clears itself when made, and most chains fill few of the slots.
    union Slot {
        Slot() {}
        Step step;
    };
    /// The chain is held to this depth; a deeper one is undone the long way.
    static constexpr std::size_t held = 32;

    using Chain = std::array<const SceneObject*, held>;
    /// The object and those above it, from the object up, as deep as is held; answers the first one not held.
    static const SceneObject* Gather(const SceneObject& object, Chain& chain, std::size_t& depth);
    /// Any point through any chain, step by step.
    static Vec3 UndoExactly(const SceneObject& object, Vec3 world);

    const SceneObject& object;
    std::array<Slot, held> slots;
    /// The steps are those from here to the end.
    std::size_t first;
    /// A chain too deep to hold, whose points are all undone the long way.
    bool exact = false;
};

} // namespace tolvaris
