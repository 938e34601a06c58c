#include "engine/scene/InversePose.h"

#include "engine/scene/SceneObject.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <memory>

namespace tolvaris {
namespace {

std::uint32_t Bits(float value) {
    return std::bit_cast<std::uint32_t>(value);
}

/// A zero of either sign on any axis: the shift drops the sign.
bool HasZero(Vec3 point) {
    return std::min({Bits(point.x) << 1, Bits(point.y) << 1, Bits(point.z) << 1}) == 0;
}

/// Not equal to the identity, whose w is one and the rest zeros of either sign: the shift drops their signs.
bool IsTurned(Quat rotation) {
    return ((Bits(rotation.w) ^ Bits(1)) | ((Bits(rotation.x) | Bits(rotation.y) | Bits(rotation.z)) << 1)) != 0;
}

bool IsFinite(Vec3 point) {
    return std::isfinite(point.x) && std::isfinite(point.y) && std::isfinite(point.z);
}

Vec3 DivideOrZero(Vec3 value, Vec3 divisor) {
    for (int axis = 0; axis < 3; ++axis)
        value[axis] = divisor[axis] == 0 ? 0 : value[axis] / divisor[axis];
    return value;
}

/// Not 1 on every axis, as a division by 1 would leave any value as it was. An uneven scale never is.
bool IsScaled(float even, bool uneven) {
    return uneven || Bits(even) != Bits(1);
}

} // namespace

// Any point, from the root down, each object undoing its own pose. Most objects above a skin's joints, a plate or a
// walker do not turn. Undoing a turn equal to the identity, with zeros of either sign in it, leaves a point with no
// zero in it exactly as it was: skipping it changes no bit. Where a zero is, it gives every finite value back but a
// negative zero, which comes out positive, just as adding a positive zero makes it: the terms that it adds are all
// zeros, and never a negative one to a negative zero.
//
// While the point stays finite, undoing such a turn is therefore always adding a positive zero, with no look at the
// point, and a scale has no zero in it that the long way would make a zero of. A point that is not finite stays so
// through every later step: each undone turn mixes every axis into every other, and a division keeps an axis that is
// not finite so. A division by zero makes none finite either. A finite result thus shows that the short way met only
// finite points and no scale of nothing, and gave the bits of the long way; other points are undone again the long
// way.
const SceneObject* InversePose::Gather(const SceneObject& object, Chain& chain, std::size_t& depth) {
    depth = 0;
    const SceneObject* top = &object;
    for (; top && depth < held; top = top->parent)
        chain[depth++] = top;
    return top;
}

Vec3 InversePose::UndoExactly(const SceneObject& object, Vec3 world) {
    // Without recursion, for a joint deep in a skeleton.
    Chain chain;
    std::size_t depth = 0;
    const SceneObject* const top = Gather(object, chain, depth);
    Vec3 point = top ? UndoExactly(*top, world) : world;
    while (depth > 0) {
        const SceneObject& link = *chain[--depth];
        point -= link.localPosition;
        const Quat rotation = link.localRotation;
        if (IsTurned(rotation) || HasZero(point))
            point = !IsTurned(rotation) && IsFinite(point) ? point + Vec3(0) : glm::inverse(rotation) * point;
        if (IsScaled(link.localScale, link.scaleUneven))
            point = DivideOrZero(point, link.LocalScale());
    }
    return point;
}

Vec3 InversePose::Undo(const SceneObject& object, Vec3 world) {
    Chain chain;
    std::size_t depth = 0;
    if (Gather(object, chain, depth))
        return UndoExactly(object, world);
    Vec3 point = world;
    while (depth > 0) {
        const SceneObject& link = *chain[--depth];
        point -= link.localPosition;
        const Quat rotation = link.localRotation;
        point = IsTurned(rotation) ? glm::inverse(rotation) * point : point + Vec3(0);
        if (IsScaled(link.localScale, link.scaleUneven))
            point /= link.LocalScale();
    }
    return IsFinite(point) ? point : UndoExactly(object, world);
}

InversePose::InversePose(const SceneObject& object) : object(object) {
    // Filled from the object up, so that the steps lie in the order in which they are taken.
    std::size_t next = held;
    const SceneObject* link = &object;
    for (; link && next > 0; link = link->parent) {
        const Quat rotation = link->localRotation;
        const bool turned = IsTurned(rotation);
        const bool scaled = IsScaled(link->localScale, link->scaleUneven);
        Step& step = *std::construct_at(&slots[--next].step,
                                        Step{link->localPosition, rotation, Vec3(link->localScale), turned, scaled});
        if (turned)
            step.undoTurn = glm::inverse(rotation);
        if (link->scaleUneven)
            step.scale = link->unevenScale;
    }
    first = next;
    exact = link != nullptr;
}

Vec3 InversePose::operator()(Vec3 world) const {
    if (exact)
        return UndoExactly(object, world);
    Vec3 point = world;
    for (std::size_t index = first; index < held; ++index) {
        const Step& step = slots[index].step;
        point -= step.position;
        point = step.turned ? step.undoTurn * point : point + Vec3(0);
        if (step.scaled)
            point /= step.scale;
    }
    return IsFinite(point) ? point : UndoExactly(object, world);
}

} // namespace tolvaris
