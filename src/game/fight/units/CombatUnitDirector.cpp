/*
 * Plays one named group of a timeline and lets coroutines wait for the signals it sends. Signals
 * are recorded as a flag and a counter, which the waits poll once a frame. ResetSignals belongs
 * before Play, or a wait could end on a signal from the previous skill. Once FindChild has found a
 * nested director, resets, plays and waits are passed on to it.
 */
#include "game/fight/units/CombatUnitDirector.h"

#include "core/Log.h"
#include "core/Scheduler.h"
#include "core/Waits.h"
#include "engine/anim/Animator.h"
#include "engine/anim/TimelinePlayer.h"
#include "game/fight/units/CombatUnitView.h"

namespace tolvaris {

void CombatUnitDirector::OnLoaded() {
    subscriptions += director->signalled.Subscribe(this, &CombatUnitDirector::OnSignalled);
}

void CombatUnitDirector::OnSignalled(const std::string& name) {
    if (name == "EffectTrigger")
        ReceiveEffectTriggerSignal();
    else if (name == "NextTurn")
        ReceiveNextTurnSignal();
}

void CombatUnitDirector::FindChild() {
    for (const Ref<CombatUnitDirector>& other : Object().GetComponentsInChildren<CombatUnitDirector>()) {
        // The search can return this director too, and taking itself as child would make every
        // forwarded call recurse without end.
        if (other != this) {
            child = other;
            return;
        }
    }
}

void CombatUnitDirector::ResetSignals() {
    nextTurnSignalReceived = false;
    // Starting at -1 makes the first signal index 0 and the second index 1.
    effectTriggerSignalReceiveIndex = -1;
    if (child)
        child->ResetSignals();
}

void CombatUnitDirector::Play(const std::string& groupToPlay, const CombatUnitView& unit, float reach) {
    Log::Info("grouptoplay is: {}", groupToPlay);
    if (child)
        return child->Play(groupToPlay, unit, reach);
    Log::Info("Trying to play track: {}", groupToPlay);

    director->Stop();
    // The scale stretches the track's z by the reach: with a reach of 3, z = 0.5 puts the fighter
    // 1.5 ahead.
    director->Bind("Move Root", unit.VisualRoot().GetComponent<Animator>(), {1, 1, reach});
    bool isFound = false;
    const std::span<const TimelineGroup> groups = director->Groups();
    for (std::size_t i = 0; i < groups.size(); ++i) {
        // Every group is set each time, because the muting of the previous play is still in place.
        director->SetMuted(i, groups[i].name != groupToPlay);
        if (groups[i].name == groupToPlay) {
            Log::Info("Found Track: {}", groups[i].name);
            isFound = true;
        }
    }
    if (!isFound) {
        director->SetMuted(0, false);
        Log::Warning("Could not find track {} for {}, using {}", groupToPlay, unit.Unit().config->name, Name());
    }
    director->Play();
}

Task<> CombatUnitDirector::WaitForEffectTriggerSignalIndex(int index) {
    return child ? child->WaitForEffectTriggerSignalIndex(index)
                 : WaitFor([this, index] { return effectTriggerSignalReceiveIndex >= index; });
}

Task<> CombatUnitDirector::WaitForNextTurnSignal() {
    return child ? child->WaitForNextTurnSignal() : WaitFor([this] { return nextTurnSignalReceived; });
}

// The condition is taken by value, so it lives in the coroutine for as long as the wait. It is
// tested before the first frame is awaited, so a signal that has already come costs no frame. A
// timeout logs a warning and returns normally, and the caller goes on as if the signal had come.
Task<> CombatUnitDirector::WaitFor(std::function<bool()> condition) {
    const double deadline = Clock().Time() + longestWait;
    while (!condition() && Clock().Time() < deadline)
        co_await NextFrame();
    if (!condition())
        Log::Warning("[Combat] Timed out waiting for a timeline signal");
}

} // namespace tolvaris
