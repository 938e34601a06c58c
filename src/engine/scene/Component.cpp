/*
 * Carries a component through its life: created once its object is active, then enabled and
 * disabled, at last destroyed. `Refresh` is the centre: other methods change a flag and call it,
 * and it compares what should run with `running`, updates the scenes' frame lists and calls the
 * hook. Hooks go through `RunHook`, which logs what they throw, so that the steps after them still
 * happen.
 */
#include "engine/scene/Component.h"

#include "core/BlockPool.h"
#include "core/Log.h"
#include "core/Scheduler.h"
#include "engine/scene/SceneManager.h"

#include <array>

namespace tolvaris {
namespace {

/// Larger components, which are few, come from the ordinary allocator.
constexpr std::size_t poolStep = 64, pooledSizes = 16;

BlockPool* PoolFor(std::size_t size) {
    // Never destroyed, for a component may outlive the other statics.
    static const auto pools = [] {
        std::array<BlockPool*, pooledSizes> made{};
        for (std::size_t i = 0; i < pooledSizes; ++i)
            made[i] = new BlockPool((i + 1) * poolStep, 256);
        return made;
    }();
    // Sizes round up to the next 64: 65 bytes take pool 1, of 128-byte blocks, 1024 take pool 15,
    // and 1025 take none.
    return size > 0 && size <= poolStep * pooledSizes ? pools[(size - 1) / poolStep] : nullptr;
}

} // namespace

void* Component::operator new(std::size_t size) {
    BlockPool* const pool = PoolFor(size);
    return pool ? pool->Take() : ::operator new(size);
}

void Component::operator delete(void* component, std::size_t size) {
    // The size must be the one given to `new`, since it alone tells which pool the block came
    // from.
    if (BlockPool* const pool = PoolFor(size))
        pool->Give(component);
    else
        ::operator delete(component, size);
}

void Component::SetEnabled(bool value) {
    if (destroyed)
        return;
    enabled = value;
    if (created)
        Refresh();
}

void Component::Remove() {
    if (destroyed)
        return;
    ++Scenes().componentRemovals;
    // Ends while still in the object's list, so the last hooks run before the component leaves it.
    End();
    std::erase(object->components, this);
    object->RememberKinded();
    object->TellParentOfComponents();
}

Scheduler& Component::Clock() const {
    return Scenes().Clock();
}

Platform& Component::GetPlatform() const {
    return Scenes().GetPlatform();
}

// A thread has one clock, and the scenes on it run by it: asking the thread for it spares reading the object and the
// scenes, which for a crowd's components are lines of memory that nothing else in their frame reads.
float Component::DeltaTime() const {
    return Scheduler::Current().DeltaTime();
}

float Component::UnscaledDeltaTime() const {
    return Scheduler::Current().UnscaledDeltaTime();
}

void Component::RunHook(void (Component::*hook)()) {
    try {
        (this->*hook)();
    } catch (...) {
        Log::Exception(std::current_exception(), "in " + object->Path());
    }
}

void Component::EnsureCreated() {
    // The exchange comes last, so an inactive object does not use up the one creation. `created`
    // is set before the hook, which may therefore call `SetEnabled` without being run again.
    if (!destroyed && object->IsActiveInHierarchy() && !std::exchange(created, true))
        RunHook(&Component::OnCreated);
}

void Component::Refresh() {
    EnsureCreated();
    // Read after `EnsureCreated`, because `OnCreated` may itself disable or remove the component.
    const bool shouldRun = enabled && !destroyed && object->IsActiveInHierarchy();
    if (shouldRun == running)
        return;
    // Set before the hook, so that a nested `Refresh` compares with the new state and does not
    // repeat this change.
    running = shouldRun;
    if (running) {
        Scenes().ListForFrames(*this);
    } else {
        Scenes().framedMayShrink = true;
        Scenes().Rehook(*this);
    }
    RunHook(running ? &Component::OnEnabled : &Component::OnDisabled);
}

void Component::PauseUpdate() {
    wantsUpdate = false;
    Scenes().framedMayShrink = true;
    Scenes().Rehook(*this);
}

void Component::ResumeUpdate() {
    wantsUpdate = true;
    // When not running, the flag is enough: `Refresh` lists the component once it runs.
    if (running)
        Scenes().ListForFrames(*this);
}

void Component::PauseLateUpdate() {
    wantsLateUpdate = false;
    Scenes().framedMayShrink = true;
    Scenes().Rehook(*this);
}

void Component::ResumeLateUpdate() {
    wantsLateUpdate = true;
    if (running)
        Scenes().ListForFrames(*this);
}

void Component::SitOutFrames(bool value) {
    Scenes().SitOut(*this, value);
}

void Component::SitOutFrames(bool value, SceneManager& scenes) {
    scenes.SitOut(*this, value);
}

void Component::End() {
    // Also stops a hook that removes its own component from ending it twice.
    if (std::exchange(destroyed, true))
        return;
    Clock().KeepUntilNextFrame(this);
    // With `destroyed` set this can only stop the component, so `OnDisabled` comes before
    // `OnDestroyed`, and one that never ran gets `OnDestroyed` alone.
    Refresh();
    RunHook(&Component::OnDestroyed);
    subscriptions.Clear();
}

Ref<SceneObject> Component::InstantiateAny(const AnyTemplate& source, SceneObject* parent) const {
    return Scenes().InstantiateObject(source, parent);
}

} // namespace tolvaris
