#include "engine/scene/SceneManager.h"

#include "core/Log.h"
#include "core/Scheduler.h"
#include "core/Waits.h"
#include "engine/scene/Assets.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/SceneBuilder.h"

#include <boost/core/demangle.hpp>

#include <bit>
#include <cstring>

namespace tolvaris {
namespace {

void CollectObjects(const PooledVector<Ref<SceneObject>>& objects,
                    const std::function<bool(const SceneObject&)>& matches, Inactive inactive,
                    std::vector<Ref<SceneObject>>& found) {
    for (const Ref<SceneObject>& object : objects) {
        if (!object->IsActiveSelf() && inactive == Inactive::Skip)
            continue;
        if (matches(*object))
            found.push_back(object);
        CollectObjects(object->Children(), matches, inactive, found);
    }
}

/// The first of `hooks` at or after `from` that is `wanted` where `mask` has bits, or `hooks.size()`. Eight at a time,
/// for most of a crowd's components have nothing to do in most frames.
std::size_t NextDue(const PooledVector<std::uint8_t>& hooks, std::size_t from, std::uint8_t mask, std::uint8_t wanted) {
    const std::size_t count = hooks.size();
    if constexpr (std::endian::native == std::endian::little) {
        constexpr std::uint64_t ones = 0x0101010101010101;
        constexpr std::uint64_t highs = 0x8080808080808080;
        for (; from + sizeof(std::uint64_t) <= count; from += sizeof(std::uint64_t)) {
            std::uint64_t word = 0;
            std::memcpy(&word, hooks.data() + from, sizeof(word));
            // Zero in the bytes that are due. The lowest byte flagged is the lowest zero one: a borrow only flags bytes
            // above a zero one.
            const std::uint64_t off = (word & (mask * ones)) ^ (wanted * ones);
            if (const std::uint64_t zeros = (off - ones) & ~off & highs)
                return from + static_cast<std::size_t>(std::countr_zero(zeros)) / 8;
        }
    }
    while (from < count && (hooks[from] & mask) != wanted)
        ++from;
    return from;
}

SceneObject* FirstOf(const std::vector<Ref<SceneObject>>& objects) {
    return objects.empty() ? nullptr : objects.front().Get();
}

} // namespace

SceneManager::Listed::Listed(Component* component) : component(component) {
    if (component)
        component->AddRef();
}

SceneManager::Listed::~Listed() {
    if (component)
        component->Release();
}

SceneManager::SceneManager(Scheduler& clock, const Resources& resources, Platform* platform)
    : clock(clock), platform(platform), registry(std::make_unique<ComponentRegistry>()),
      assets(std::make_unique<Assets>(*this, resources)), scenes{MakeRef<Scene>("Persistent")} {}

SceneManager::~SceneManager() {
    clock.EndFlows();
    UnloadAll();
    clock.EndFlows();
    assets.reset();
    while (!systems.empty())
        systems.pop_back();
}

Platform& SceneManager::GetPlatform() const {
    if (!platform)
        throw InvalidOperationError("These scenes run without a platform.");
    return *platform;
}

EngineSystem& SceneManager::FindSystem(const std::type_info& type) const {
    // The program is linked as one piece, so a type has one type_info.
    for (const SystemEntry& entry : systems)
        if (entry.type == &type)
            return *entry.system;
    throw InvalidOperationError(fmt::format("The engine has no {}.", boost::core::demangle(type.name())));
}

Ref<Scene> SceneManager::Load(std::string_view name) {
    const auto roots = SceneBuilder(*this).BuildScene(*assets->Document(fmt::format("scenes/{}", name)));
    const Ref<Scene> scene = scenes.emplace_back(MakeRef<Scene>(std::string(name)));
    // Every root is in place before the first is woken, so that its hooks can find the others.
    scene->roots.assign(roots.begin(), roots.end());
    for (const Ref<SceneObject>& root : roots)
        root->scene = scene;
    for (const Ref<SceneObject>& root : roots)
        root->RefreshActivity();
    return scene;
}

Task<Ref<Scene>> SceneManager::LoadAsync(std::string name) {
    co_await NextFrame();
    co_return Load(name);
}

void SceneManager::Unload(Scene& scene) {
    const Ref<Scene> keep = &scene;
    while (!scene.roots.empty()) {
        const Ref<SceneObject> root = scene.roots.back();
        root->Destroy();
        root->Unlink();
    }
    if (&scene == scenes.front())
        return;
    scene.loaded = false;
    std::erase(scenes, &scene);
}

Task<> SceneManager::UnloadAsync(Ref<Scene> scene) {
    co_await NextFrame();
    if (scene)
        Unload(*scene);
}

void SceneManager::UnloadAll() {
    while (scenes.size() > 1 || !scenes.front()->roots.empty())
        Unload(*scenes.back());
    std::exchange(framed, {});
    framedHooks.clear();
    leaving.clear();
    framedGaps = 0;
    std::vector<Ref<SceneObject>> dropped;
    TakeMovers(dropped);
}

void SceneManager::TakeMovers(std::vector<Ref<SceneObject>>& into) {
    // Comes round only after 2^32 - 1 takings, years of frames: an object last listed exactly that many takings ago
    // would count as listed still, and its next move would go untold.
    if (++moverTakings == 0)
        moverTakings = 1;
    into.clear();
    std::swap(into, movers);
}

Ref<Scene> SceneManager::FindScene(std::string_view name) const {
    const auto found = std::ranges::find(scenes, name, [](const Ref<Scene>& scene) { return scene->Name(); });
    return found != scenes.end() ? *found : nullptr;
}

Scene& SceneManager::ActiveScene() const {
    if (activeScene && activeScene->IsLoaded())
        return *activeScene;
    return *scenes[scenes.size() > 1 ? 1 : 0];
}

void SceneManager::KeepAcrossUnloads(SceneObject& object) {
    if (object.IsDestroyed())
        return;
    const Ref<SceneObject> keep = &object;
    object.SetParent(nullptr, KeepPose::World);
    object.Unlink();
    object.Link(nullptr, scenes.front());
}

Ref<SceneObject> SceneManager::CreateObject(std::string name, SceneObject* parent) {
    const auto object = MakeRef<SceneObject>(*this, std::move(name));
    object->layer = parent ? parent->layer : 0;
    Place(*object, parent);
    return object;
}

Ref<SceneObject> SceneManager::InstantiateObject(const AnyTemplate& source, SceneObject* parent) {
    if (!source)
        throw ArgumentError("The template to instantiate is not set.");
    const Ref<SceneObject> object = SceneBuilder(*this).BuildTemplate(*source.Root(), parent ? parent->layer : 0);
    Place(*object, parent);
    return object;
}

void SceneManager::Place(SceneObject& object, SceneObject* parent) {
    if (!parent || !parent->IsDestroyed())
        return object.Link(parent, &ActiveScene());
    // The flow that outlived the parent goes on with a whole object, which is never shown and gone a frame later.
    const auto limbo = MakeRef<SceneObject>(*this, "Limbo");
    limbo->activeSelf = false;
    limbo->Link(nullptr, scenes.front());
    object.Link(limbo, nullptr);
    limbo->DestroyAfter(0);
}

bool SceneManager::RootMatches(const AnyTemplate& source, bool (*matches)(Component&)) const {
    return source && std::ranges::any_of(RootComponentTypes(*source.Root(), *this),
                                         [&](const ComponentType* type) { return matches(*type->create()); });
}

SceneObject* SceneManager::FindObject(std::string_view name, Inactive inactive) const {
    return FirstOf(FindObjects([name](const SceneObject& object) { return object.Name() == name; }, inactive));
}

SceneObject* SceneManager::FindWithTag(std::string_view tag, Inactive inactive) const {
    return FirstOf(FindObjects([tag](const SceneObject& object) { return object.Tag() == tag; }, inactive));
}

std::vector<Ref<SceneObject>> SceneManager::FindObjects(const std::function<bool(const SceneObject&)>& matches,
                                                        Inactive inactive) const {
    std::vector<Ref<SceneObject>> found;
    for (const Ref<Scene>& scene : scenes)
        CollectObjects(scene->roots, matches, inactive, found);
    return found;
}

void SceneManager::RunFrame() {
    StartComponents();
    RunSystems(&EngineSystem::BeforeUpdate);
    clock.ResumeWaits();
    StartComponents();
    RunComponents(updateHook, &Component::wantsUpdate, &Component::OnUpdate);
    RunSystems(&EngineSystem::AfterUpdate);
    StartComponents();
    RunComponents(lateUpdateHook, &Component::wantsLateUpdate, &Component::OnLateUpdate);
    RunSystems(&EngineSystem::AfterLateUpdate);

    if (!std::exchange(framedMayShrink, false))
        return;
    // Those that leave leave a gap, so that the others keep their places and need not be read; the gaps are closed
    // once they are as many as the rest. They go in the order of the list, as a walk over it would let them go.
    std::swap(leaving, shrinking);
    std::ranges::sort(shrinking);
    for (const std::uint32_t slot : shrinking)
        if (slot < framed.size() && !(framedHooks[slot] & staysListed) && framed[slot]) {
            framed[slot]->listed = false;
            framed[slot] = nullptr;
            framedHooks[slot] = 0;
            ++framedGaps;
        }
    shrinking.clear();
    if (framedGaps * 2 > framed.size())
        CloseGaps();
}

void SceneManager::CloseGaps() {
    std::size_t kept = 0;
    for (std::size_t i = 0; i < framed.size(); ++i) {
        if (!framed[i])
            continue;
        if (kept != i) {
            framed[kept] = std::move(framed[i]);
            framedHooks[kept] = framedHooks[i];
            framed[kept]->frameSlot = static_cast<std::uint32_t>(kept);
        }
        ++kept;
    }
    framed.resize(kept);
    framedHooks.resize(kept);
    framedGaps = 0;
}

void SceneManager::ListForFrames(Component& component) {
    hasUnstarted |= !component.started;
    if (std::exchange(component.listed, true))
        return Rehook(component);
    component.frameSlot = static_cast<std::uint32_t>(framed.size());
    framed.push_back(&component);
    framedHooks.push_back(0);
    Rehook(component);
}

std::uint8_t* SceneManager::HooksSlot(const Component& component) {
    const std::size_t slot = component.frameSlot;
    return component.listed && slot < framed.size() && framed[slot].Get() == &component ? &framedHooks[slot] : nullptr;
}

void SceneManager::Rehook(const Component& component) {
    std::uint8_t* const hooks = HooksSlot(component);
    if (!hooks)
        return;
    std::uint8_t now = 0;
    if (component.running && !component.started)
        now = startHook | staysListed;
    else if (component.running && (component.wantsUpdate || component.wantsLateUpdate))
        now = (component.wantsUpdate ? updateHook : 0) | (component.wantsLateUpdate ? lateUpdateHook : 0) |
              staysListed | (*hooks & sitsOut);
    *hooks = now;
    if (!(now & staysListed))
        leaving.push_back(component.frameSlot);
}

void SceneManager::SitOut(const Component& component, bool value) {
    if (std::uint8_t* const hooks = HooksSlot(component); hooks && component.running)
        *hooks = value ? *hooks | sitsOut : *hooks & ~sitsOut;
}

// Hooks add to `framed`, so these loops go by index.

void SceneManager::StartComponents() {
    while (std::exchange(hasUnstarted, false))
        for (std::size_t i = 0; i < framed.size(); ++i)
            if (framedHooks[i] & startHook) {
                Component& component = *framed[i];
                component.started = true;
                Rehook(component);
                component.RunHook(&Component::OnStarted);
            }
}

void SceneManager::RunComponents(FrameHook which, bool Component::* wanted, void (Component::*hook)()) {
    // The components lie all over memory: loading the next few that are due, however far ahead they are, saves waiting
    // for each in turn. `ahead` is where the look ahead goes on, `loading` how many due ones it found before it. Hooks
    // that change the list only make it load one in vain or miss one.
    constexpr std::size_t lookAhead = 4;
    const auto mask = static_cast<std::uint8_t>(which | sitsOut);
    std::size_t ahead = 0;
    std::size_t loading = 0;
    // Passing over those that have nothing to do reads only the bytes beside them.
    for (std::size_t i = NextDue(framedHooks, 0, mask, which); i < framedHooks.size();
         i = NextDue(framedHooks, i + 1, mask, which)) {
        if (i >= ahead) {
            ahead = i + 1;
            loading = 0;
        } else if (loading > 0) {
            --loading;
        }
        for (; loading < lookAhead; ++ahead, ++loading) {
            ahead = NextDue(framedHooks, ahead, mask, which);
            if (ahead >= framedHooks.size())
                break;
            __builtin_prefetch(framed[ahead].Get());
        }
        Component& component = *framed[i];
        component.RunHook(hook);
        // A component without this hook says so the first time.
        if (!(component.*wanted)) {
            framedMayShrink = true;
            Rehook(component);
        }
    }
}

void SceneManager::RunSystems(void (EngineSystem::*phase)()) {
    for (const SystemEntry& entry : systems) {
        try {
            (*entry.system.*phase)();
        } catch (...) {
            Log::Exception();
        }
    }
}

} // namespace tolvaris
