#pragma once

#include "engine/render/Material.h"
#include "engine/scene/Component.h"
#include "game/fight/units/ICombatUnitView.h"

namespace tolvaris {

class Animator;
class HudBarView;
class ItemVisualsCollection;
class Renderer;
class WorldObjectVisualBase;

/// A fighter's model, and what a turn does to it. It plays on a copy of the unit's state, which each call changes
/// before it first waits, so the order of the calls is the order of the changes.
class CombatUnitView final : public Component, public ICombatUnitView {
public:
    const CombatUnit& Unit() const override { return *unit; }
    void Initialize(std::shared_ptr<const CombatContext> fight, const CombatUnit& fighter, const CombatUnitSlot& slot,
                    IWorldObjectViewManager& worldObjectViewManager, Ref<ICombatEffectLabels> labels,
                    Ref<CombatUnitBarView> bar) override;
    void ResetState() override;
    Task<> AdvanceTime(int steps, int initiative) override;

    const WorldObjectVisualBase& Visual() const { return *visual; }
    /// The child "Root", which animations move and which carries the model and the lasting effects.
    SceneObject& VisualRoot() const { return *visualRoot; }
    /// The local hero's view also drives the screen's large bar.
    void SetHudBarView(Ref<HudBarView> bar) { hudBarView = std::move(bar); }

    float GetHealthAmount() const;
    float GetInitiativeAmount() const;

    /// Brings the icons of all the unit's buffs up to date.
    void ConfigureBuffs();
    /// A buff that is new also shows its name.
    void ConfigureSpecificBuff(const CombatBuffBlueprint& buffBlueprint, const CombatBuffState& buffState);

    /// Negative damage heals.
    Task<> TakeDamage(int damage, bool criticalHit, int blockedAmount);
    Task<> ShowText(const std::string& text, Color color);
    /// Shows a knock-back.
    Task<> UpdateInitiative(int initiative);
    void Dodge() { Trigger("Dodge"); }
    Task<> Empower();
    /// Lasts in real time, whatever the combat speed. A flash during a flash extends it a little.
    Task<> Flash();

private:
    struct FlashingPart {
        Ref<Renderer> renderer;
        MaterialPtr originalMaterial;
    };

    void OnLateUpdate() override;
    void CreateVisual(IWorldObjectViewManager& worldObjectViewManager);
    void Die();
    void Trigger(std::string_view name);
    int MaxHealth() const { return unit->state.evaluatedStats.health; }
    Vec3 LabelPosition() const;

    Ref<SceneObject> visualRoot;
    std::shared_ptr<const ItemVisualsCollection> itemVisualsCollection;
    MaterialPtr flashMaterial;
    float flashDuration = 0.1f;
    SCENE_MEMBERS(CombatUnitView, Component, visualRoot, itemVisualsCollection, flashMaterial, flashDuration)

    std::shared_ptr<const CombatContext> context;
    const CombatUnit* unit = nullptr;
    CombatUnitState localState;
    Ref<ICombatEffectLabels> combatEffectLabels;
    Ref<CombatUnitBarView> ui;
    Ref<HudBarView> hudBarView;
    Ref<WorldObjectVisualBase> visual;
    Ref<Animator> animator;
    std::vector<FlashingPart> renderers;
    int labelsThisTurn = 0;
    bool isFlashing = false;
    float extraDuration = 0;
};

bool UsesWheel(const CombatUnit& unit);
/// How many of a fight's units, dead or alive, pick their skills on a wheel.
int CountWheelUnits(const CombatContext& context);

} // namespace tolvaris
