#pragma once

#include "core/Task.h"
#include "engine/scene/EngineSystem.h"
#include "engine/scene/Scene.h"

#include <memory>

namespace tolvaris {

class Assets;
class ComponentRegistry;
class Resources;

/// The loaded scenes, and the frame that runs their components.
class SceneManager {
public:
    /// Without a platform, a component that asks for it gets an InvalidOperationError.
    SceneManager(Scheduler& clock, const Resources& resources, Platform* platform = nullptr);
    SceneManager(const SceneManager&) = delete;
    SceneManager& operator=(const SceneManager&) = delete;
    ~SceneManager();

    Scheduler& Clock() const { return clock; }
    Platform& GetPlatform() const;
    ComponentRegistry& Registry() const { return *registry; }
    Assets& GetAssets() const { return *assets; }

    template <class T, class... Args>
    T& AddSystem(Args&&... args) {
        auto system = std::make_unique<T>(std::forward<Args>(args)...);
        T& result = *system;
        systems.push_back({&typeid(T), std::move(system)});
        return result;
    }

    /// The system that was added as `T`, or an InvalidOperationError.
    template <class T>
    T& System() const {
        return static_cast<T&>(FindSystem(typeid(T)));
    }

    /// The system that was added as `T`, or null.
    template <class T>
    T* FindSystemIfAny() const {
        for (const SystemEntry& entry : systems)
            if (entry.type == &typeid(T))
                return static_cast<T*>(entry.system.get());
        return nullptr;
    }

    /// Loads "scenes/<name>.xml" beside the other scenes. A bad or missing file is a SceneError.
    Ref<Scene> Load(std::string_view name);
    /// Loads in the next frame.
    Task<Ref<Scene>> LoadAsync(std::string name);
    void Unload(Scene& scene);
    /// Unloads in the next frame, so a scene's own code may ask for it.
    Task<> UnloadAsync(Ref<Scene> scene);
    /// Destroys every object, also those that survive unloads.
    void UnloadAll();

    /// In the order of loading, after the one that holds the objects that survive unloads.
    const std::vector<Ref<Scene>>& LoadedScenes() const { return scenes; }
    Ref<Scene> FindScene(std::string_view name) const;
    /// Where objects without a parent go: the scene chosen last, or else the oldest.
    Scene& ActiveScene() const;
    void SetActiveScene(Scene& scene) { activeScene = &scene; }
    /// Makes an object a root that no unload destroys.
    void KeepAcrossUnloads(SceneObject& object);

    /// An empty object under `parent`, on its layer, or at the top of the active scene.
    Ref<SceneObject> CreateObject(std::string name, SceneObject* parent = nullptr);

    /// Makes a template's objects, placed like CreateObject's. Under a destroyed parent they last for one frame.
    template <class T>
    Ref<T> Instantiate(const Template<T>& source, SceneObject* parent = nullptr) {
        return InstantiateObject(source, parent)->template As<T>();
    }
    Ref<SceneObject> InstantiateObject(const AnyTemplate& source, SceneObject* parent = nullptr);

    /// Whether the root of a template has a component that is a `T`.
    template <class T>
    bool TemplateHas(const AnyTemplate& source) const {
        return RootMatches(source, [](Component& component) { return dynamic_cast<T*>(&component) != nullptr; });
    }

    /// The first component that is a `T` in any loaded scene.
    template <class T>
    T* Find(Inactive inactive = Inactive::Skip) const {
        for (const Ref<Scene>& scene : scenes)
            if (T* const found = scene->Find<T>(inactive))
                return found;
        return nullptr;
    }

    template <class T>
    std::vector<Ref<T>> FindAll(Inactive inactive = Inactive::Skip) const {
        std::vector<Ref<T>> all;
        for (const Ref<Scene>& scene : scenes)
            for (Ref<T>& found : scene->FindAll<T>(inactive))
                all.push_back(std::move(found));
        return all;
    }

    SceneObject* FindObject(std::string_view name, Inactive inactive = Inactive::Skip) const;
    SceneObject* FindWithTag(std::string_view tag, Inactive inactive = Inactive::Skip) const;
    std::vector<Ref<SceneObject>> FindObjects(const std::function<bool(const SceneObject&)>& matches,
                                              Inactive inactive = Inactive::Skip) const;

    /// Replaces `into` with the objects that reported a move since the last call (see SceneObject::SetReportsMoves),
    /// each once, in the order of their first move. Some may be destroyed since.
    void TakeMovers(std::vector<Ref<SceneObject>>& into);
    /// Whether an object reported a move since the last TakeMovers.
    bool HasMovers() const { return !movers.empty(); }
    /// Goes up with each TakeMovers.
    std::uint32_t MoverTakings() const { return moverTakings; }
    /// Goes up each time a component is removed from an object that stays: until it does, a component is destroyed
    /// once its object is, and then no longer active in the hierarchy, so that whether one is both whole and active
    /// may be read from its object alone.
    std::uint64_t ComponentRemovals() const { return componentRemovals; }

    /// One frame, after the clock's BeginFrame: input, waiting flows, start, update, animation, late update, layout.
    void RunFrame();

private:
    friend class Component;
    friend class SceneObject;

    struct SystemEntry {
        const std::type_info* type;
        std::unique_ptr<EngineSystem> system;
    };

    EngineSystem& FindSystem(const std::type_info& type) const;
    bool RootMatches(const AnyTemplate& source, bool (*matches)(Component&)) const;
    void Place(SceneObject& object, SceneObject* parent);
    /// What a listed component is to have in the frames now, as `framedHooks` holds it.
    enum FrameHook : std::uint8_t {
        startHook = 1,
        updateHook = 2,
        lateUpdateHook = 4,
        /// Stays on the list after the frame.
        staysListed = 8,
        /// Has neither frame hook while it keeps its place; see Component::SitOutFrames.
        sitsOut = 16,
    };

    void ListForFrames(Component& component);
    /// Where the component is in `framed`, or null if it is not there.
    std::uint8_t* HooksSlot(const Component& component);
    /// Writes what the component's flags now call for beside it in the list.
    void Rehook(const Component& component);
    void SitOut(const Component& component, bool value);
    /// Takes out the places left empty by components that left the list, which moves the others.
    void CloseGaps();
    void StartComponents();
    void RunSystems(void (EngineSystem::*phase)());
    void RunComponents(FrameHook which, bool Component::* wanted, void (Component::*hook)());

    Scheduler& clock;
    Platform* platform;
    std::vector<SystemEntry> systems;
    std::unique_ptr<ComponentRegistry> registry;
    std::unique_ptr<Assets> assets;
    std::vector<Ref<Scene>> scenes;
    Ref<Scene> activeScene;
    /// Keeps a listed component alive as a Ref would, in half the room: the frame's loops read a crowd's list of
    /// these, whose lines are as many as the room they take.
    class Listed {
    public:
        Listed() = default;
        Listed(Component* component);
        Listed(Listed&& other) noexcept : component(std::exchange(other.component, nullptr)) {}
        Listed& operator=(Listed other) noexcept {
            std::swap(component, other.component);
            return *this;
        }
        ~Listed();
        Component* Get() const { return component; }
        Component& operator*() const { return *component; }
        Component* operator->() const { return component; }
        explicit operator bool() const { return component != nullptr; }

    private:
        Component* component = nullptr;
    };
    /// Components that are, or in this frame were, active and enabled, in the order they became so; null where one
    /// left and the gap is not closed yet.
    /// From the pooled arrays, as `framedHooks`: a crowd's lists run to megabytes, which take huge pages.
    PooledVector<Listed> framed;
    /// Beside each of `framed`, its FrameHooks: the frame's loops read these, and a component only when it has a hook
    /// to run.
    PooledVector<std::uint8_t> framedHooks;
    /// The gaps in `framed`.
    std::size_t framedGaps = 0;
    bool hasUnstarted = false;
    /// Whether a listed component may have stopped or may want no more frames.
    bool framedMayShrink = false;
    /// Where in `framed` a component was left with no hooks to keep it listed, since the list last shrank; some more
    /// than once, or listed again since. Shrinking looks at these, not at the whole list.
    std::vector<std::uint32_t> leaving;
    std::vector<std::uint32_t> shrinking;
    std::vector<Ref<SceneObject>> movers;
    /// Goes up with each TakeMovers; an object whose SceneObject::reportedInTaking is this is on `movers`.
    std::uint32_t moverTakings = 1;
    std::uint64_t componentRemovals = 0;
};

} // namespace tolvaris
