#pragma once

#include "core/Event.h"
#include "core/Ref.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Template.h"

#include <boost/describe/class.hpp>

/// Lists, inside a component's class, the members that a scene file may set. Those of `Base` are inherited.
#define SCENE_MEMBERS(Class, Base, ...) BOOST_DESCRIBE_CLASS(Class, (Base), (), (), (__VA_ARGS__))

namespace tolvaris {

class Platform;
class Scheduler;

/// A reference that a scene file may leave out. It must set every plain `Ref` that a component lists.
template <class T>
class OptionalRef : public Ref<T> {
public:
    using Ref<T>::Ref;
    OptionalRef(const Ref<T>& other) : Ref<T>(other) {}
};

/// A piece of behaviour or appearance on a SceneObject. Its hooks log their errors and go on.
///
/// Refer to children and siblings with `Ref`, and to ancestors with `WeakRef`: a cycle of `Ref`s is never freed.
class Component : public virtual RefCounted {
public:
    /// Components come from pools by size, in the order they are made, so that those of a crowd lie close together
    /// and the frame, which visits them in that order, reads memory in order.
    static void* operator new(std::size_t size);
    static void operator delete(void* component, std::size_t size);

    SceneObject& Object() const { return *object; }
    const std::string& Name() const { return object->Name(); }
    /// Switches the whole object on or off.
    void SetActive(bool active) { object->SetActive(active); }

    bool IsEnabled() const { return enabled; }
    void SetEnabled(bool value);
    /// Between OnEnabled and OnDisabled.
    bool IsActiveAndEnabled() const { return running; }
    /// Once OnStarted has been called.
    bool HasStarted() const { return started; }
    bool IsDestroyed() const { return destroyed; }
    /// Destroys this component and leaves its object.
    void Remove();

    template <class T>
    T* GetComponent() const {
        return object->GetComponent<T>();
    }

    /// Makes a template's objects under `parent`, or at the top of the active scene.
    template <class T>
    Ref<T> Instantiate(const Template<T>& source, SceneObject* parent = nullptr) const {
        return InstantiateAny(source, parent)->template As<T>();
    }

    SceneManager& Scenes() const { return object->Scenes(); }
    Scheduler& Clock() const;
    Platform& GetPlatform() const;
    /// This frame's game time and real time, in seconds.
    float DeltaTime() const;
    float UnscaledDeltaTime() const;

protected:
    /// Attached, with its members set from the scene file, whether or not the object is active. Before any other hook.
    virtual void OnLoaded() {}
    /// At the object's first activation. Setters may have been called before.
    virtual void OnCreated() {}
    virtual void OnEnabled() {}
    virtual void OnDisabled() {}
    /// Before the first frame in which the component is active and enabled.
    virtual void OnStarted() {}
    /// Once, for every component, also one that was never active. Subscriptions are dropped after it.
    virtual void OnDestroyed() {}
    virtual void OnParentChanged() {}
    /// A child was added, removed, moved among its siblings, or switched on or off.
    virtual void OnChildrenChanged() {}
    /// A child gained or lost a component.
    virtual void OnChildComponentsChanged() {}

    /// For a class that code looks for among thousands of objects: a tag of its own, set in its constructor, lets
    /// SceneObject::GetComponentOfKind find it without a cast. Classes derived from it keep the tag.
    void SetKind(const void* tag) {
        kind = tag;
        // Attached already, the object no longer knows which of its components has which kind.
        if (object)
            object->severalKinded = true;
    }

    /// Dropped when the component is destroyed.
    Subscriptions subscriptions;

    /// Leaves OnUpdate or OnLateUpdate out of the frames until the matching Resume, so that a component at rest costs
    /// the frame nothing. Resuming in a frame's update phase still runs the hook in that frame, after the others.
    void PauseUpdate();
    void ResumeUpdate();
    void PauseLateUpdate();
    void ResumeLateUpdate();
    /// While set, OnUpdate and OnLateUpdate are left out of the frames, but unlike a pause the component keeps its
    /// place among the others: woken before its turn in a frame, it has that turn. Ends when the component stops
    /// running; set before it runs, it does nothing.
    void SitOutFrames(bool value);
    /// The same, for a caller that holds the scenes of the component's object already: a crowd's components, woken
    /// from a list of sleepers, are then read no further than their own first line, not on their objects' lines too.
    void SitOutFrames(bool value, SceneManager& scenes);

private:
    friend class SceneObject;
    friend class SceneManager;
    friend class SceneBuilder;

    // A component that does not override these is called once and then left off the frame's lists.
    virtual void OnUpdate() { wantsUpdate = false; }
    virtual void OnLateUpdate() { wantsLateUpdate = false; }

    void RunHook(void (Component::*hook)());
    /// Runs the hooks that the present active and enabled flags call for.
    void Refresh();
    void EnsureCreated();
    void End();
    Ref<SceneObject> InstantiateAny(const AnyTemplate& source, SceneObject* parent) const;

    Ref<SceneObject> object;
    const void* kind = nullptr;
    bool enabled = true;
    bool created = false;
    bool running = false;
    bool started = false;
    bool destroyed = false;
    bool listed = false;
    bool wantsUpdate = true;
    bool wantsLateUpdate = true;
    /// Where it is in the scenes' list for frames, while `listed`.
    std::uint32_t frameSlot = 0;
};

} // namespace tolvaris
