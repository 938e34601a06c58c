#pragma once

#include "core/Event.h"
#include "core/PooledArrays.h"
#include "core/Ref.h"
#include "engine/platform/Math.h"

#include <memory>
#include <string>
#include <typeinfo>
#include <vector>

namespace tolvaris {

class Component;
class Scene;
class SceneManager;

/// Whether a search also looks at objects that are switched off.
enum class Inactive { Skip, Include };

/// What stays the same when an object gets a new parent.
enum class KeepPose { Local, World };

/// A node of a scene: a name, a pose, children and components. Make one with SceneManager::CreateObject.
/// After Destroy its getters give their last values, its setters do nothing, and it has no relatives or components.
class SceneObject final : public RefCounted {
public:
    SceneObject(SceneManager& scenes, std::string name);
    ~SceneObject() override;

    /// Scene objects come from a pool of their own, in the order they are made: the objects of a model, made
    /// together, lie together, and the frame's walks over their poses read memory in order.
    static void* operator new(std::size_t size);
    static void operator delete(void* object);

    const std::string& Name() const { return name; }
    void SetName(std::string value);
    const std::string& Tag() const;
    void SetTag(std::string value);
    int Layer() const { return layer; }
    void SetLayer(int value);
    void SetLayerRecursively(int value);
    /// The names from the root down, with slashes.
    std::string Path() const;

    SceneManager& Scenes() const { return scenes; }
    Ref<Scene> GetScene() const;

    bool IsActiveSelf() const { return activeSelf; }
    bool IsActiveInHierarchy() const { return activeInHierarchy; }
    /// Runs the hooks of the components at and below this object before it returns.
    void SetActive(bool active);

    bool IsDestroyed() const { return isDestroyed; }
    /// Takes this object and its descendants out of the scene now. Their memory lasts at least until the next frame.
    void Destroy();
    void DestroyAfter(float gameSeconds);
    void DestroyChildren();

    SceneObject* Parent() const { return parent; }
    /// In drawing order. Copy the list before a loop that changes it.
    const PooledVector<Ref<SceneObject>>& Children() const { return children; }
    /// Becomes the last child of `newParent`, or with null a root of its scene.
    void SetParent(SceneObject* newParent, KeepPose keep = KeepPose::Local);
    /// True for the object itself, too.
    bool IsWithin(const SceneObject& ancestor) const;
    int SiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    void SetAsLastSibling();
    /// A direct child, or with slashes a path of them, active or not.
    SceneObject* FindChild(std::string_view path) const;
    /// The first of that name below this object, depth first.
    SceneObject* FindDescendant(std::string_view wanted, Inactive inactive = Inactive::Include) const;

    Vec3 LocalPosition() const { return localPosition; }
    Quat LocalRotation() const { return localRotation; }
    Vec3 LocalEulerAngles() const { return ToEuler(localRotation); }
    Vec3 LocalScale() const { return scaleUneven ? unevenScale : Vec3(localScale); }
    void SetLocalPosition(Vec3 value);
    void SetLocalRotation(Quat value);
    void SetLocalEulerAngles(Vec3 degrees) { SetLocalRotation(FromEuler(degrees)); }
    void SetLocalScale(Vec3 value);
    void SetLocalScale(float value) { SetLocalScale(Vec3(value)); }
    /// The same as setting the three parts one after the other.
    void SetLocalPose(Vec3 position, Quat rotation, Vec3 scale);

    Vec3 Position() const { return WorldMatrix()[3]; }
    Quat Rotation() const;
    Vec3 EulerAngles() const { return ToEuler(Rotation()); }
    /// The product of the scales from the root down.
    Vec3 WorldScale() const;
    void SetPosition(Vec3 value);
    void SetRotation(Quat value);
    void SetEulerAngles(Vec3 degrees) { SetRotation(FromEuler(degrees)); }
    /// Turns the forward axis toward a point; does nothing when standing on it.
    void LookAt(Vec3 point, Vec3 up = Axis::up);

    Vec3 Right() const { return Rotation() * Axis::right; }
    Vec3 Up() const { return Rotation() * Axis::up; }
    Vec3 Forward() const { return Rotation() * Axis::forward; }
    Vec3 TransformPoint(Vec3 local) const { return WorldMatrix() * Vec4(local, 1); }
    /// Gives 0 along an axis that is scaled to nothing.
    Vec3 InverseTransformPoint(Vec3 world) const;

    const Mat4& WorldMatrix() const {
        if (checkedAt != checkEpoch)
            RefreshMatrix();
        return worldMatrix;
    }

    /// Starts loading what `Layer` and `WorldMatrix` read, for a loop over many objects to do a few ahead.
    void PrefetchPose() const {
        __builtin_prefetch(&checkedAt);
        __builtin_prefetch(&worldMatrix);
    }

    /// Starts loading what setting the local pose reads and writes, for a loop over many objects to do a few ahead.
    void PrefetchLocalPose() const { __builtin_prefetch(&checkedAt, 1); }

    /// Starts loading what a walk down to the movers reads: the flags, the component found by kind and the first
    /// reporting child.
    void PrefetchMoves() const {
        __builtin_prefetch(&checkedAt);
        __builtin_prefetch(&kinded);
    }

    /// The local pose as a matrix: the parent's world matrix times this is the world matrix.
    Mat4 LocalMatrix() const { return ComposeMatrix(localPosition, localRotation, LocalScale()); }

    /// For a render group that keeps where its parts are relative to the few objects above them that move, and
    /// so need not read the others' matrices each frame. The group's object watches its region, down to the next
    /// object that watches: TakeRegionChanged is true once after a change to the pose or parent of an object in it
    /// that the group relies on (see RelyOnRigidPose), after any object in it changes its layer or leaves its parent.
    void SetWatchesRegion(bool value) { watchesRegion = value; }
    bool WatchesRegion() const { return watchesRegion; }
    bool TakeRegionChanged() {
        const bool changed = regionChanged;
        regionChanged = false;
        return changed;
    }
    bool HasRegionChanged() const { return regionChanged; }
    /// The group assumes that this object keeps its local pose and parent. When either changes, the object counts
    /// as moving from then on, and the nearest watching ancestor is told.
    void RelyOnRigidPose() { reliedOnAsRigid = true; }
    /// Whether the object's pose or parent changed after a group relied on it keeping them.
    bool HasMovedSinceRelied() const { return movedSinceRelied; }

    /// For a structure that keeps where things are without reading every matrix in each frame, such as the culling of
    /// models: while set, the object goes on its scenes' list of movers (SceneManager::TakeMovers) at its first change
    /// after each taking to its pose, its parent or the region that it watches.
    void SetReportsMoves(bool value);
    bool ReportsMoves() const { return reportsMoves; }
    /// The scenes' count of takings (SceneManager::MoverTakings) in which the object last went on the list of movers.
    std::uint32_t ListedInTaking() const { return reportedInTaking; }
    /// The children that report their moves, in no particular order: a walk down to the movers below an object need
    /// not look at its other children.
    std::vector<SceneObject*> ReportingChildren() const;
    /// The first of ReportingChildren, or null when there is none, read beside the flags that a walk reads.
    SceneObject* FirstReportingChild() const { return firstReportingChild; }
    /// The rest of ReportingChildren: most objects that report have at most one such child, and need no list.
    const PooledVector<SceneObject*>& OtherReportingChildren() const { return otherReportingChildren; }

    /// The same as an earlier value if no object's local pose or parent changed since, so that a structure that keeps
    /// where things are need not ask each object for its PoseVersion while nothing moved.
    static std::uint64_t PoseEpoch() { return poseEpoch; }

    /// Differs from an earlier value if the world pose may have changed since.
    std::uint32_t PoseVersion() const {
        WorldMatrix();
        return poseVersion;
    }

    const PooledVector<Ref<Component>>& Components() const { return components; }

    /// The component's hooks run at once, as far as the object is active; then the parent's hear of it.
    template <class T, class... Args>
    T& AddComponent(Args&&... args) {
        const Ref<T> component = MakeRef<T>(std::forward<Args>(args)...);
        Attach(*component);
        Wake(*component);
        TellParentOfComponents();
        return *component;
    }

    /// The first component that is a `T`, which may be an interface; null when there is none.
    template <class T>
    T* GetComponent() const {
        for (const Ref<Component>& component : components)
            if (T* const match = dynamic_cast<T*>(component.Get()))
                return match;
        return nullptr;
    }

    /// The first component whose class tagged it with `kind`, found without a cast; see Component::SetKind. An object
    /// with at most one tagged component answers without reading its components.
    Component* GetComponentOfKind(const void* kind) const {
        return severalKinded || !kind ? SearchComponentOfKind(kind) : kind == kindedKind ? kinded : nullptr;
    }

    /// Like GetComponent, but a missing one is an InvalidOperationError.
    template <class T>
    T& RequireComponent() const {
        T* const component = GetComponent<T>();
        if (!component)
            ThrowMissing(typeid(T));
        return *component;
    }

    template <class T>
    T& GetOrAddComponent() {
        T* const component = GetComponent<T>();
        return component ? *component : AddComponent<T>();
    }

    /// On this object or the nearest ancestor that has one.
    template <class T>
    T* GetComponentInParent() const {
        T* const component = GetComponent<T>();
        return component || !parent ? component : parent->GetComponentInParent<T>();
    }

    /// On this object or below it, depth first. The search skips descendants that are themselves switched off.
    template <class T>
    T* GetComponentInChildren(Inactive inactive = Inactive::Skip) const {
        T* component = GetComponent<T>();
        for (auto child = children.begin(); !component && child != children.end(); ++child)
            if ((*child)->IsSearched(inactive))
                component = (*child)->GetComponentInChildren<T>(inactive);
        return component;
    }

    template <class T>
    std::vector<Ref<T>> GetComponentsInChildren(Inactive inactive = Inactive::Skip) const {
        std::vector<Ref<T>> found;
        Collect(found, inactive);
        return found;
    }

    /// This object if `T` is SceneObject, otherwise its required component.
    template <class T>
    T* As() {
        if constexpr (std::is_same_v<T, SceneObject>)
            return this;
        else
            return &RequireComponent<T>();
    }

private:
    friend class Component;
    friend class InversePose;
    friend class Scene;
    friend class SceneBuilder;
    friend class SceneManager;

    template <class T>
    void Collect(std::vector<Ref<T>>& found, Inactive inactive) const {
        for (const Ref<Component>& component : components)
            if (T* const match = dynamic_cast<T*>(component.Get()))
                found.push_back(match);
        for (const Ref<SceneObject>& child : children)
            if (child->IsSearched(inactive))
                child->Collect(found, inactive);
    }

    bool IsSearched(Inactive inactive) const { return activeSelf || inactive == Inactive::Include; }
    [[noreturn]] void ThrowMissing(const std::type_info& type) const;

    void Attach(Component& component);
    void Wake(Component& component);
    /// Has the parent's components hear that this object gained or lost a component.
    void TellParentOfComponents();
    Component* SearchComponentOfKind(const void* kind) const;
    /// Finds the tagged component again, after components went.
    void RememberKinded();
    void Notify(void (Component::*hook)());

    /// The list that holds this object: its parent's children or its scene's roots. Null while it is in neither.
    PooledVector<Ref<SceneObject>>* Siblings() const;
    void Link(SceneObject* newParent, Scene* newScene);
    void Unlink();
    void RefreshActivity();
    void MarkActivity(bool parentIsActive, std::vector<Ref<Component>>& affected);
    void MarkDestroyed(std::vector<Ref<SceneObject>>& doomed);

    /// Has the matrix made again when it is next read. Only this object is touched: what lies below finds out when
    /// its own matrix is read, so moving a model leaves the thousands of objects in it alone until they are drawn.
    /// Other objects' matrices are checked again only if one below this one was found up to date in the current
    /// check: a skin's followers move one by one between reads of the joints, and nothing below them is read.
    void PoseChanged() {
        localChanged = true;
        ++poseEpoch;
        if (childCheckedIn == static_cast<std::uint16_t>(checkEpoch))
            ++checkEpoch;
        else
            checkedAt = 0;
        if (reliedOnAsRigid)
            StopRelyingOnRigidPose();
        if (reportsMoves)
            ReportMove();
    }
    /// Keeps a new scale; false, leaving the bits alone, for one equal to the present one.
    bool ChangeScale(Vec3 value);
    /// Keeps a scale worked out anew, to the bit, whether it is equal to the present one or not.
    void StoreScale(Vec3 value);
    void StopRelyingOnRigidPose();
    void ReportMove();
    void AddReportingChild(SceneObject& child);
    void RemoveReportingChild(SceneObject& child);
    /// Marks the nearest object at or above `from` that watches its region.
    static void TellWatcher(SceneObject* from);
    /// Brings the matrix up to date with the local pose and the parent's matrix, if either changed.
    void RefreshMatrix() const;

    /// Goes up with every change of any object's local pose or parent.
    static inline std::uint64_t poseEpoch = 1;
    /// Goes up with a change of an object's local pose or parent that may leave a matrix that was found up to date in
    /// this check out of date: one of an object with a child found up to date since the last. A matrix that was
    /// found up to date since is up to date still, unless its own object changed, which then forgets that.
    static inline std::uint64_t checkEpoch = 1;

    // What every frame reads or writes comes first, for the pool starts each object on a line. The first line, after
    // the count, holds what a walk down to the movers, a move's report and a component's clock read: the owner of the
    // scenes, the component found by kind, the first child that reports moves and the last report. The second holds all
    // that posing an object, finding its matrix up to date or making it again, and culling read: a joint that moves is
    // then read on two lines a frame, this one and its matrix. The third is the world matrix; the rest, read seldom or
    // by few, comes after.
    /// Beside the count, which nothing in a frame reads: a component asks for its clock through here.
    SceneManager& scenes;
    /// The first component that has a kind, or null; its kind is further on.
    Component* kinded = nullptr;
    /// Those of `children` that report their moves: the first one, and after it the others.
    SceneObject* firstReportingChild = nullptr;
    /// On the list of movers while this is the scenes' `moverTakings`: taking the list needs no look at the movers,
    /// and a mover's walk reads this of its parent.
    std::uint32_t reportedInTaking = 0;
    alignas(64) SceneObject* parent = nullptr;
    /// The `checkEpoch` in which the matrix was last found up to date, or 0.
    mutable std::uint64_t checkedAt = 0;
    mutable std::uint32_t poseVersion = 0;
    /// The parent's `poseVersion` that the matrix was made from.
    mutable std::uint32_t parentPoseVersion = 0;
    Vec3 localPosition{0};
    Quat localRotation;
    /// The scale on every axis, unless `scaleUneven`: most objects scale alike on all three, and then the pose fits
    /// on the line with the flags. Alike means the same bits, so that the three read back as they were set.
    float localScale = 1;
    /// The local pose or the parent changed since the matrix was made.
    mutable bool localChanged = true;
    bool isDestroyed = false;
    bool reportsMoves = false;
    bool activeInHierarchy = false;
    /// Below LayerMask::layerCount.
    std::uint8_t layer = 0;
    // Seldom set, and packed so that the line keeps room for the pose.
    bool activeSelf : 1 = true;
    bool reliedOnAsRigid : 1 = false;
    bool watchesRegion : 1 = false;
    bool regionChanged : 1 = false;
    /// More than one component has a kind, so that GetComponentOfKind must look through them.
    bool severalKinded : 1 = false;
    /// The scale differs between axes, and `unevenScale` holds it.
    bool scaleUneven : 1 = false;
    /// The low bits of the last `checkEpoch` in which a child's matrix was found up to date: while they are not the
    /// current one's, no matrix below relies on this object's being up to date. Another epoch with the same low bits
    /// only has a move check the matrices again.
    mutable std::uint16_t childCheckedIn = 0;
    alignas(64) mutable Mat4 worldMatrix;
    /// The world rotation, worked out for the `poseVersion` in `rotationVersion`, if `rotationKnown`: the rotations of
    /// a skeleton's joints are asked for joint by joint, and each would otherwise go up the whole chain.
    mutable Quat worldRotation;
    mutable std::uint32_t rotationVersion = 0;
    mutable bool rotationKnown = false;
    bool movedSinceRelied = false;
    const void* kindedKind = nullptr;
    PooledVector<SceneObject*> otherReportingChildren;
    // From the pools too: a walk down a crowd's models reads them beside the objects.
    PooledVector<Ref<SceneObject>> children;
    PooledVector<Ref<Component>> components;

    /// Set for roots only.
    Scene* scene = nullptr;
    std::string name;
    /// Few objects have one.
    std::unique_ptr<std::string> tag;
    Vec3 unevenScale{1};

public:
    /// Raised once, after the components have ended.
    Event<> destroyed;
};

/// Whether a world position set on the object reads back the same, and its children's turns as set: so it is under
/// parents that all stand at the origin, unturned and unscaled. What is left behind and put back later then keeps the
/// very numbers that moving it step by step would have given.
bool PlacesExactly(const SceneObject& object);

} // namespace tolvaris
