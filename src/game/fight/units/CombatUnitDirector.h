#pragma once

#include "engine/scene/Component.h"

namespace tolvaris {

class CombatUnitView;
class TimelinePlayer;

/// Plays a fighter's skill animations, each a group of its timeline, and tells when their signals have come:
/// "EffectTrigger" wherever an effect lands, and "NextTurn" once the playback may go on.
class CombatUnitDirector final : public Component {
public:
    /// Game seconds after which a wait gives up, so that a missing signal cannot stall a fight.
    static constexpr double longestWait = 5;

    /// Lets a director on the fighter's model, if there is one, do the playing and the waiting.
    void FindChild();
    void ResetSignals();
    void ReceiveEffectTriggerSignal() { ++effectTriggerSignalReceiveIndex; }
    void ReceiveNextTurnSignal() { nextTurnSignalReceived = true; }

    /// An unknown name plays the first group. Where the track "Move Root" is at z = 1, the fighter is `reach` ahead.
    void Play(const std::string& groupToPlay, const CombatUnitView& unit, float reach);

    /// These end at once when their signal has come since the last reset. Effect signals count from 0.
    Task<> WaitForEffectTriggerSignal() { return WaitForEffectTriggerSignalIndex(0); }
    Task<> WaitForEffectTriggerSignalIndex(int index);
    Task<> WaitForNextTurnSignal();

private:
    void OnLoaded() override;
    void OnSignalled(const std::string& name);
    Task<> WaitFor(std::function<bool()> condition);

    Ref<TimelinePlayer> director;
    SCENE_MEMBERS(CombatUnitDirector, Component, director)

    Ref<CombatUnitDirector> child;
    bool nextTurnSignalReceived = false;
    int effectTriggerSignalReceiveIndex = -1;
};

} // namespace tolvaris
