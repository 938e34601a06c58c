/*
 * Keeps a tree of objects with their poses, activity and components, and takes them through
 * changes of parent and destruction. Pose setters only mark the object through PoseChanged; the
 * world matrix is made when it is next read, by RefreshMatrix, which first has the parent's
 * brought up to date. The static epochs that decide whether a matrix must be checked are shared by
 * all objects. A change of parent is an Unlink followed by a Link, and Destroy marks the whole
 * subtree before it ends components, cuts links and raises events. Hooks run inside these calls
 * and may change the tree again.
 */
#include "engine/scene/SceneObject.h"

#include "core/BlockPool.h"
#include "core/Log.h"
#include "core/Scheduler.h"
#include "core/Text.h"
#include "core/Waits.h"
#include "engine/scene/Component.h"
#include "engine/scene/InversePose.h"
#include "engine/scene/LayerMask.h"
#include "engine/scene/SceneManager.h"

#include <boost/core/demangle.hpp>

#include <array>
#include <bit>
#include <cmath>
#include <cstring>

namespace tolvaris {
namespace {

// Holds only a weak reference while it waits, so a pending delay does not keep the object alive.
// If the object was destroyed meanwhile but still exists, Destroy returns at once.
Task<> DestroyAfterDelay(WeakRef<SceneObject> target, float seconds) {
    co_await Delay(seconds);
    if (const Ref<SceneObject> object = target.Lock())
        object->Destroy();
}

// Works axis by axis: (6, 4, 5) by (2, 0, 5) gives (3, 0, 1). The zero keeps infinities and NaN
// from a flattened parent out of the local scale.
Vec3 DivideOrZero(Vec3 value, Vec3 divisor) {
    for (int axis = 0; axis < 3; ++axis)
        value[axis] = divisor[axis] == 0 ? 0 : value[axis] / divisor[axis];
    return value;
}

BlockPool& ObjectPool() {
    // Never destroyed, for an object may outlive the other statics.
    static BlockPool* const pool = new BlockPool(sizeof(SceneObject), 1024);
    return *pool;
}

/// Four floats, worked on together: one column of a matrix. Each lane is rounded as a float on its own is.
using Lanes = float __attribute__((ext_vector_type(4)));

[[gnu::always_inline]] inline Lanes ToLanes(const Vec4& column) {
    Lanes lanes;
    std::memcpy(&lanes, &column, sizeof(lanes));
    return lanes;
}

/// ComposeMatrix's columns to the bit: glm's terms of the turn, each with its operands in glm's order, worked out four
/// at a time. Once for each object that moved, by the thousand in a crowd's frame.
[[gnu::always_inline]] inline std::array<Lanes, 4> Compose(Vec3 position, Quat rotation, Vec3 scale) {
    const Lanes q{rotation.x, rotation.y, rotation.z, rotation.w};
    const Lanes squares = q * q;
    // The lanes of `mixed` are xy, xz, yz, yz, and those of `turned` below are wx, wy, wz, ww.
    const Lanes mixed = q.xxyy * q.yzzz;
    const Lanes turned = q.wwww * q.xyzw;
    // yy + zz, xy + wz, xx + zz, yz + wx; then xz + wy, xx + yy; and xz - wy, xy - wz, yz - wx.
    const Lanes sums =
        2.0f * (Lanes{squares.y, mixed.x, squares.x, mixed.z} + Lanes{squares.z, turned.z, squares.z, turned.x});
    const Lanes moreSums = 2.0f * (Lanes{mixed.y, squares.x, 0, 0} + Lanes{turned.y, squares.y, 0, 0});
    const Lanes differences = 2.0f * (mixed.yxzz - turned.yzxx);
    const Lanes fromOne = 1.0f - sums;
    const float moreFromOne = 1.0f - moreSums.y;
    // For a quarter turn about z, with z and w about 0.707, `sums` is about (1, 1, 1, 0). At scale
    // 1 that makes right (0, 1, 0), up (-1, 0, 0) and forward (0, 0, 1).
    const Lanes right = Lanes{fromOne.x, sums.y, differences.x, 0} * scale.x;
    const Lanes up = Lanes{differences.y, fromOne.z, sums.w, 0} * scale.y;
    const Lanes forward = Lanes{moreSums.x, differences.z, moreFromOne, 0} * scale.z;
    // The last lanes are written again because the scaling touched them too: 0 times a negative
    // scale is -0, and times an infinite one NaN.
    return {Lanes{right.x, right.y, right.z, 0}, Lanes{up.x, up.y, up.z, 0}, Lanes{forward.x, forward.y, forward.z, 0},
            Lanes{position.x, position.y, position.z, 1}};
}

/// `outer * inner` to the bit: glm's product, term by term in its order. It holds because the build never fuses a
/// multiply with an add (`-ffp-contract=off`), which glm's operators could not be fused into either.
[[gnu::always_inline]] inline void StoreProduct(const Mat4& outer, const std::array<Lanes, 4>& inner, Mat4& product) {
    const Lanes o0 = ToLanes(outer[0]), o1 = ToLanes(outer[1]), o2 = ToLanes(outer[2]), o3 = ToLanes(outer[3]);
    for (int column = 0; column < 4; ++column) {
        const Lanes in = inner[column];
        const Lanes sum = o0 * in.x + o1 * in.y + o2 * in.z + o3 * in.w;
        std::memcpy(&product[column], &sum, sizeof(sum));
    }
}

[[gnu::always_inline]] inline void Store(const std::array<Lanes, 4>& columns, Mat4& matrix) {
    std::memcpy(&matrix, columns.data(), sizeof(matrix));
}

} // namespace

// The members with alignas(64) make the class over-aligned, but this overload is not told of the
// alignment. The pool's blocks must therefore be aligned to 64 bytes by themselves.
void* SceneObject::operator new(std::size_t size) {
    if (size > ObjectPool().BlockSize())
        throw std::bad_alloc();
    return ObjectPool().Take();
}

void SceneObject::operator delete(void* object) {
    ObjectPool().Give(object);
}

SceneObject::SceneObject(SceneManager& scenes, std::string name) : scenes(scenes), name(std::move(name)) {}

SceneObject::~SceneObject() = default;

void SceneObject::SetName(std::string value) {
    if (!isDestroyed)
        name = std::move(value);
}

const std::string& SceneObject::Tag() const {
    static const std::string none;
    return tag ? *tag : none;
}

// An earlier reference from Tag to a string of this object ends here, even if the new text is
// equal, for the string is replaced and not assigned to.
void SceneObject::SetTag(std::string value) {
    if (!isDestroyed)
        tag = value.empty() ? nullptr : std::make_unique<std::string>(std::move(value));
}

void SceneObject::SetLayer(int value) {
    // The range is checked first, so a bad number throws even on a destroyed object. It also
    // ensures that the value fits the eight bits of `layer`.
    if (value < 0 || value >= LayerMask::layerCount)
        throw ArgumentError(fmt::format("There is no layer {}.", value));
    if (isDestroyed || layer == value)
        return;
    layer = value;
    TellWatcher(this);
}

void SceneObject::SetLayerRecursively(int value) {
    SetLayer(value);
    for (const Ref<SceneObject>& child : children)
        child->SetLayerRecursively(value);
}

std::string SceneObject::Path() const {
    return parent ? parent->Path() + '/' + name : name;
}

// Only a root holds the scene, so this climbs to the root. The result is null while that root is
// in no scene.
Ref<Scene> SceneObject::GetScene() const {
    return parent ? parent->GetScene() : Ref<Scene>(scene);
}

void SceneObject::SetActive(bool active) {
    if (isDestroyed || activeSelf == active)
        return;
    activeSelf = active;
    if (parent)
        parent->Notify(&Component::OnChildrenChanged);
    RefreshActivity();
}

void SceneObject::RefreshActivity() {
    // All flags change before any hook runs, so that no hook sees a tree that is half switched.
    std::vector<Ref<Component>> affected;
    // A root counts as having an active parent while it is in a scene. An object with neither
    // parent nor scene is inactive.
    MarkActivity(parent ? parent->activeInHierarchy : scene != nullptr, affected);
    for (const Ref<Component>& component : affected)
        component->Refresh();
}

void SceneObject::MarkActivity(bool parentIsActive, std::vector<Ref<Component>>& affected) {
    const bool active = parentIsActive && activeSelf && !isDestroyed;
    // An unchanged flag ends the walk here, since the flags below depend on it and on the objects'
    // own state. Switching off a parent thus skips the subtree of a child that was already off.
    if (active == activeInHierarchy)
        return;
    activeInHierarchy = active;
    affected.insert(affected.end(), components.begin(), components.end());
    for (const Ref<SceneObject>& child : children)
        child->MarkActivity(active, affected);
}

void SceneObject::Destroy() {
    if (isDestroyed)
        return;
    std::vector<Ref<SceneObject>> doomed;
    // Marking everything first makes the setters of the whole subtree do nothing, and a nested
    // Destroy return, while the components end. `doomed` also holds a reference to each object, so
    // dropping the parent's reference in Unlink frees none of them.
    MarkDestroyed(doomed);
    for (const Ref<SceneObject>& object : doomed)
        for (const Ref<Component>& component : std::vector(object->components))
            component->End();

    // Only the top object is taken out of a list that outlives this call. The links between the
    // doomed objects are cut in the loop below.
    Unlink();
    for (const Ref<SceneObject>& object : doomed) {
        scenes.Clock().KeepUntilNextFrame(object);
        object->parent = nullptr;
        object->children.clear();
        object->firstReportingChild = nullptr;
        object->otherReportingChildren.clear();
        object->components.clear();
        // `kinded` is a plain pointer into the list just cleared, so it must be reset along with
        // it.
        object->RememberKinded();
    }
    // Last, because flows that waited for a tween resume in here and may do anything.
    for (const Ref<SceneObject>& object : doomed) {
        // A handler that throws is logged, and the remaining objects still raise their events.
        try {
            object->destroyed.Raise();
        } catch (...) {
            Log::Exception();
        }
        object->destroyed.Clear();
    }
}

void SceneObject::MarkDestroyed(std::vector<Ref<SceneObject>>& doomed) {
    if (isDestroyed)
        return;
    // The last world matrix has to be made while the parent is still linked. Destroy unlinks
    // without calling PoseChanged, so `localChanged` stays false and RefreshMatrix later leaves
    // this matrix as it is.
    WorldMatrix();
    isDestroyed = true;
    activeInHierarchy = false;
    doomed.push_back(this);
    for (const Ref<SceneObject>& child : children)
        child->MarkDestroyed(doomed);
}

void SceneObject::DestroyAfter(float gameSeconds) {
    Ignore(DestroyAfterDelay(this, gameSeconds));
}

void SceneObject::DestroyChildren() {
    // Works on a copy because each Destroy erases its child from `children`. The last child goes
    // first.
    for (const Ref<SceneObject>& child : std::vector(children.rbegin(), children.rend()))
        child->Destroy();
}

PooledVector<Ref<SceneObject>>* SceneObject::Siblings() const {
    return parent ? &parent->children : scene ? &scene->roots : nullptr;
}

// The object must be in no list when this is called, as after Unlink. `newScene` matters only
// without a parent, for descendants find the scene through their root.
void SceneObject::Link(SceneObject* newParent, Scene* newScene) {
    parent = newParent;
    scene = newParent ? nullptr : newScene;
    if (auto* const siblings = Siblings())
        siblings->push_back(this);
    if (parent && reportsMoves)
        parent->AddReportingChild(*this);
    // Needed even if the local pose is the same. Versions count separately for each object, so the
    // new parent's could equal the remembered `parentPoseVersion`, say 7 and 7, and the old matrix
    // would be kept.
    PoseChanged();
    if (parent)
        parent->Notify(&Component::OnChildrenChanged);
    Notify(&Component::OnParentChanged);
    RefreshActivity();
}

// Clearing the flag makes this run once for each RelyOnRigidPose, however often the object moves
// afterwards. The search starts at the parent, so an object that itself watches a region is not
// marked by its own move.
void SceneObject::StopRelyingOnRigidPose() {
    reliedOnAsRigid = false;
    movedSinceRelied = true;
    TellWatcher(parent);
}

void SceneObject::SetReportsMoves(bool value) {
    if (reportsMoves == value)
        return;
    reportsMoves = value;
    // A root is on no parent's list. The flag is kept, and Link enters the object when it gets a
    // parent.
    if (!parent)
        return;
    if (value)
        parent->AddReportingChild(*this);
    else
        parent->RemoveReportingChild(*this);
}

std::vector<SceneObject*> SceneObject::ReportingChildren() const {
    std::vector<SceneObject*> all;
    if (firstReportingChild)
        all.push_back(firstReportingChild);
    all.insert(all.end(), otherReportingChildren.begin(), otherReportingChildren.end());
    return all;
}

void SceneObject::AddReportingChild(SceneObject& child) {
    if (!firstReportingChild)
        firstReportingChild = &child;
    else
        otherReportingChildren.push_back(&child);
}

// Keeps the rule that the other children are listed only while there is a first one. With A first
// and B, C after it, removing A leaves B first and C after it.
void SceneObject::RemoveReportingChild(SceneObject& child) {
    if (firstReportingChild != &child) {
        std::erase(otherReportingChildren, &child);
    } else if (otherReportingChildren.empty()) {
        firstReportingChild = nullptr;
    } else {
        firstReportingChild = otherReportingChildren.front();
        otherReportingChildren.erase(otherReportingChildren.begin());
    }
}

void SceneObject::ReportMove() {
    // The object is listed at most once between takings. If the count is 5, the first move lists
    // it and stores 5, further moves are skipped, and after the count has changed the next move
    // lists it again.
    if (reportedInTaking != scenes.moverTakings) {
        reportedInTaking = scenes.moverTakings;
        scenes.movers.push_back(this);
    }
}

void SceneObject::TellWatcher(SceneObject* from) {
    for (SceneObject* object = from; object; object = object->parent)
        if (object->watchesRegion) {
            object->regionChanged = true;
            // A change in the region counts as a move of its watcher, so a structure that reads
            // only the list of movers learns of it too.
            if (object->reportsMoves)
                object->ReportMove();
            return;
        }
}

void SceneObject::Unlink() {
    // The group whose region this object leaves must hear of it while it is still there, for what lies below may be
    // its parts, or objects that it relies on.
    if (reliedOnAsRigid)
        StopRelyingOnRigidPose();
    else
        TellWatcher(parent);
    // This may drop the last reference to the object, so the caller must hold one: SetParent has
    // `self`, Destroy has `doomed`.
    if (auto* const siblings = Siblings())
        std::erase(*siblings, this);
    if (parent && reportsMoves)
        parent->RemoveReportingChild(*this);
    scene = nullptr;
    // The parent is cleared before its components are told, so their hooks find the object already
    // gone from both sides.
    if (SceneObject* const oldParent = std::exchange(parent, nullptr))
        oldParent->Notify(&Component::OnChildrenChanged);
}

void SceneObject::SetParent(SceneObject* newParent, KeepPose keep) {
    if (isDestroyed || newParent == parent)
        return;
    if (newParent && newParent->IsWithin(*this))
        throw InvalidOperationError(fmt::format("{} cannot become its own descendant.", Path()));
    // A destroyed object has no children, so moving under one destroys this object as well.
    if (newParent && newParent->isDestroyed)
        return Destroy();

    // The fields are written directly, because Link reports the change once for all of them. A
    // world scale of 6 under a parent of scale 2 becomes a local 3. Only position, turn and the
    // product of scales are kept: the shear that turned parents of uneven scale cause does not fit
    // in a local pose.
    if (keep == KeepPose::World) {
        const Vec3 position = Position();
        localRotation = newParent ? glm::inverse(newParent->Rotation()) * Rotation() : Rotation();
        StoreScale(newParent ? DivideOrZero(WorldScale(), newParent->WorldScale()) : WorldScale());
        localPosition = newParent ? newParent->InverseTransformPoint(position) : position;
    }
    // Both must be fetched before Unlink, which drops the list's reference and clears the way to
    // the scene. `home` is what makes an object without a new parent a root of the same scene.
    const Ref<SceneObject> self = this;
    const Ref<Scene> home = GetScene();
    Unlink();
    Link(newParent, home);
}

bool SceneObject::IsWithin(const SceneObject& ancestor) const {
    return this == &ancestor || (parent && parent->IsWithin(ancestor));
}

int SceneObject::SiblingIndex() const {
    const auto* const siblings = Siblings();
    return siblings ? static_cast<int>(std::find(siblings->begin(), siblings->end(), this) - siblings->begin()) : 0;
}

void SceneObject::SetSiblingIndex(int index) {
    auto* const siblings = Siblings();
    if (!siblings || isDestroyed)
        return;
    const auto from = siblings->begin() + SiblingIndex();
    // The list holds at least this object, so the upper bound is never below 0. SetAsLastSibling
    // relies on the clamping.
    const auto to = siblings->begin() + std::clamp(index, 0, static_cast<int>(siblings->size()) - 1);
    if (from == to)
        return;
    // Rotating shifts the objects in between by one and keeps their order. In A, B, C, D, moving A
    // to 2 gives B, C, A, D, and moving D to 1 gives A, D, B, C.
    if (from < to)
        std::rotate(from, from + 1, to + 1);
    else
        std::rotate(to, from, from + 1);
    if (parent)
        parent->Notify(&Component::OnChildrenChanged);
}

void SceneObject::SetAsLastSibling() {
    SetSiblingIndex(std::numeric_limits<int>::max());
}

// Resolves one name per call: \"arm/hand\" finds the child \"arm\", then asks it for \"hand\". The
// first child with a matching name decides, and later ones of the same name are not tried.
SceneObject* SceneObject::FindChild(std::string_view path) const {
    const std::size_t slash = path.find('/');
    for (const Ref<SceneObject>& child : children)
        if (child->name == path.substr(0, slash))
            return slash == std::string_view::npos ? child.Get() : child->FindChild(path.substr(slash + 1));
    return nullptr;
}

SceneObject* SceneObject::FindDescendant(std::string_view wanted, Inactive inactive) const {
    for (const Ref<SceneObject>& child : children) {
        if (!child->IsSearched(inactive))
            continue;
        if (SceneObject* const found = child->name == wanted ? child.Get() : child->FindDescendant(wanted, inactive))
            return found;
    }
    return nullptr;
}

void SceneObject::SetLocalPosition(Vec3 value) {
    if (isDestroyed || value == localPosition)
        return;
    localPosition = value;
    PoseChanged();
}

void SceneObject::SetLocalRotation(Quat value) {
    if (isDestroyed || value == localRotation)
        return;
    localRotation = value;
    PoseChanged();
}

void SceneObject::SetLocalScale(Vec3 value) {
    if (!isDestroyed && ChangeScale(value))
        PoseChanged();
}

bool SceneObject::ChangeScale(Vec3 value) {
    // Compares with whichever form is in use, for `unevenScale` may hold an outdated value while
    // `scaleUneven` is false.
    if (!scaleUneven ? value.x == localScale && value.y == localScale && value.z == localScale : value == unevenScale)
        return false;
    StoreScale(value);
    return true;
}

// Compares bits because 0 and -0 are equal as numbers: (0, -0, 0) is stored as uneven so that the
// sign reads back, while (2, 2, 2) needs only `localScale`.
void SceneObject::StoreScale(Vec3 value) {
    const auto bits = [](float part) { return std::bit_cast<std::uint32_t>(part); };
    const bool uneven = bits(value.x) != bits(value.y) || bits(value.y) != bits(value.z);
    scaleUneven = uneven;
    localScale = value.x;
    if (uneven)
        unevenScale = value;
}

void SceneObject::SetLocalPose(Vec3 position, Quat rotation, Vec3 scale) {
    if (isDestroyed)
        return;
    // Part by part, as the three setters would: an equal value, such as a zero of the other sign, leaves the bits.
    bool changed = false;
    if (position != localPosition) {
        localPosition = position;
        changed = true;
    }
    if (rotation != localRotation) {
        localRotation = rotation;
        changed = true;
    }
    if (ChangeScale(scale))
        changed = true;
    if (changed)
        PoseChanged();
}

Quat SceneObject::Rotation() const {
    if (!parent)
        return localRotation;
    // A turn needs no matrix: while this one is out of date, as it is for an object that has just moved, the turn is
    // made from the local ones up to the nearest object whose matrix is, without making the matrices that the turn
    // does not read. Either way it is the same product, to the bit.
    if (checkedAt != checkEpoch)
        return parent->Rotation() * localRotation;
    // The version changes whenever the local pose or anything above it does.
    if (!rotationKnown || rotationVersion != poseVersion) {
        worldRotation = parent->Rotation() * localRotation;
        rotationVersion = poseVersion;
        rotationKnown = true;
    }
    return worldRotation;
}

Vec3 SceneObject::WorldScale() const {
    return parent ? parent->WorldScale() * LocalScale() : LocalScale();
}

void SceneObject::SetPosition(Vec3 value) {
    SetLocalPosition(parent ? parent->InverseTransformPoint(value) : value);
}

void SceneObject::SetRotation(Quat value) {
    SetLocalRotation(parent ? glm::inverse(parent->Rotation()) * value : value);
}

void SceneObject::LookAt(Vec3 point, Vec3 up) {
    if (const Vec3 direction = Normalized(point - Position()); direction != Vec3(0))
        SetRotation(LookRotation(direction, up));
}

Vec3 SceneObject::InverseTransformPoint(Vec3 world) const {
    return InversePose::Undo(*this, world);
}

// Though const, this writes cached members here and in the parents, so it counts as a write
// wherever threads are concerned.
void SceneObject::RefreshMatrix() const {
    // A destroyed object has no parent and keeps its last matrix.
    if (parent) {
        const Mat4& parentMatrix = parent->WorldMatrix();
        // Recorded even if nothing has to be made again, since this object now relies on the
        // parent's check. When the parent moves, PoseChanged finds the mark and raises
        // `checkEpoch`; without it, this object would go on returning its old matrix.
        parent->childCheckedIn = static_cast<std::uint16_t>(checkEpoch);
        // One branch for both, which the processor could not foretell apart.
        if (localChanged | (parent->poseVersion != parentPoseVersion)) {
            StoreProduct(parentMatrix, Compose(localPosition, localRotation, LocalScale()), worldMatrix);
            parentPoseVersion = parent->poseVersion;
            // Raising the version passes the change down. If the parent went from 4 to 5, a child
            // that remembers 4 makes its matrix again and raises its own version, which its
            // children then notice.
            ++poseVersion;
        }
    } else if (localChanged) {
        Store(Compose(localPosition, localRotation, LocalScale()), worldMatrix);
        ++poseVersion;
    }
    localChanged = false;
    checkedAt = checkEpoch;
}

void SceneObject::ThrowMissing(const std::type_info& type) const {
    throw InvalidOperationError(fmt::format("{} has no {}.", Path(), boost::core::demangle(type.name())));
}

void SceneObject::Attach(Component& component) {
    component.object = this;
    // The component never joins a destroyed object, but it is kept until the next frame, so the
    // reference that AddComponent returns can still be used for now. Its `destroyed` flag makes
    // Wake skip the hooks.
    if (isDestroyed) {
        component.destroyed = true;
        scenes.Clock().KeepUntilNextFrame(&component);
    } else {
        components.push_back(&component);
        // The first tagged component stays the remembered one. A second only sets `severalKinded`,
        // which sends GetComponentOfKind through the list.
        if (component.kind && !kinded) {
            kinded = &component;
            kindedKind = component.kind;
        } else if (component.kind) {
            severalKinded = true;
        }
    }
}

void SceneObject::Wake(Component& component) {
    if (component.destroyed)
        return;
    component.RunHook(&Component::OnLoaded);
    component.Refresh();
}

void SceneObject::TellParentOfComponents() {
    if (parent)
        parent->Notify(&Component::OnChildComponentsChanged);
}

// Has to follow any removal from `components`, or `kinded` could point to a component that is
// gone. It applies the same rule as Attach, in list order.
void SceneObject::RememberKinded() {
    kinded = nullptr;
    kindedKind = nullptr;
    severalKinded = false;
    for (const Ref<Component>& component : components)
        if (component->kind && !kinded) {
            kinded = component.Get();
            kindedKind = component->kind;
        } else if (component->kind) {
            severalKinded = true;
        }
}

Component* SceneObject::SearchComponentOfKind(const void* kind) const {
    for (const Ref<Component>& component : components)
        if (component->kind == kind)
            return component.Get();
    return nullptr;
}

void SceneObject::Notify(void (Component::*hook)()) {
    // Goes by index and reads the size anew each time, because a hook may add components, which
    // would invalidate iterators. One added at the end is reached in the same pass, and a hook
    // that destroys the object ends the loop.
    for (std::size_t i = 0; i < components.size() && !isDestroyed; ++i)
        components[i]->RunHook(hook);
}

bool PlacesExactly(const SceneObject& object) {
    // The object's own pose is not looked at, and a root passes at once. The comparisons are
    // exact, and glm takes w first, so the turn must be the identity itself: its negation, though
    // the same turn, fails.
    for (const SceneObject* parent = object.Parent(); parent; parent = parent->Parent())
        if (parent->LocalPosition() != Vec3(0) || parent->LocalRotation() != Quat(1, 0, 0, 0) ||
            parent->LocalScale() != Vec3(1))
            return false;
    return true;
}

} // namespace tolvaris
