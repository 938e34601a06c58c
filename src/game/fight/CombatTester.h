#pragma once

#include "combat/CombatEngine.h"
#include "domain/provider/BlueprintProvider.h"
#include "domain/stats/StatsCalculator.h"
#include "engine/scene/Component.h"
#include "engine/ui/PointerHandlers.h"

namespace tolvaris {

class Button;
class Label;

/// Reports each movement of a pointer that drags its object.
class DragRelay final : public Component, public IDragHandler {
public:
    Event<> dragged;

    void OnDrag(const Pointer&) override { dragged.Raise(); }
};

/// A developer's screen, "scenes/CombatTester", that steps through a fixed fight and logs each turn's operations.
/// Keys: 1 starts over, S plays a turn, F plays turns while held.
class CombatTester final : public Component, public ICombatObserver {
public:
    void NewCombat();
    void StepTurn();
    /// Plays many fights and shows how often each side won.
    void SimulateMany(int count);

    void BeforeApply(const CombatOperation& operation) override;
    void AfterApply(const CombatOperation& operation) override;

private:
    void OnStarted() override;
    void OnUpdate() override;
    void PrintTurn(const CombatContext& context);
    void AppendToLastAttack(const std::string& text);
    void AppendOperation(char sign, const CombatOperation& operation);
    static CombatSetup CreateSetup();

    Ref<Label> lastAttack;
    Ref<Label> team1;
    Ref<Label> team2;
    Ref<Button> restart;
    Ref<Button> step;
    Ref<DragRelay> fastStep;
    Ref<Button> simulate;
    int simulateCount = 1000;
    SCENE_MEMBERS(CombatTester, Component, lastAttack, team1, team2, restart, step, fastStep, simulate, simulateCount)

    BlueprintProvider noBlueprints{BlueprintCollection{}};
    StatsCalculator statsCalculator{noBlueprints};
    std::optional<CombatEngine> engine;
    /// The tree of the turn being played.
    std::string builder;
    int indent = 0;
};

} // namespace tolvaris
