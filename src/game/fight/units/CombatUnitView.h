#pragma once

#include "engine/render/Material.h"
#include "engine/scene/Component.h"
#include "game/fight/units/FighterPlateLayout.h"
#include "game/fight/units/ICombatUnitView.h"

#include <optional>

namespace tolvaris {

class Animator;
class Camera;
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
    /// The bar over the fighter, or null.
    CombatUnitBarView* Bar() const { return ui.Get(); }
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

    /// Its bar as the plate layout sees it under `camera`, for the fighter standing at its slot; nothing while there is
    /// no bar in sight. What is drawn of the fighter is measured while he stands at rest in his stance, so that a
    /// swing of his arm neither lifts the bar nor lets it sink into him; before that, as he stands now.
    std::optional<FighterPlate> PlateUnder(const Camera& camera);
    /// Puts the bar where the layout placed it for the fighter at his slot, moved along with him as he steps off it.
    void PlaceBar(Vec2 place);

private:
    struct FlashingPart {
        Ref<Renderer> renderer;
        MaterialPtr originalMaterial;
    };

    /// What a camera showed the fighter through: what was measured under another no longer holds.
    struct CameraPose {
        Vec2 pixels{0};
        Vec3 position{0};
        Quat rotation{};
        float fieldOfView = 0;
        bool operator==(const CameraPose&) const = default;
    };

    void CreateVisual(IWorldObjectViewManager& worldObjectViewManager);
    void Die();
    void Trigger(std::string_view name);
    int MaxHealth() const { return unit->state.evaluatedStats.health; }
    Vec3 LabelPosition() const;
    /// Whether the fighter's visual root stands where it belongs: not stepping out, shaken, turned or shrunk.
    static bool IsAtHome(const SceneObject& root);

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
    /// What is drawn of the fighter, around the point over his head: as he last stood at rest, and as he stands now.
    std::optional<Rect> drawnAtRest;
    std::optional<Rect> drawnNow;
    /// Game seconds since he came to rest, or 0 while he acts.
    float restingFor = 0;
    CameraPose measuredUnder;
    /// How far the point over his head has left his slot on the screen.
    Vec2 barShift{0};
    bool isFlashing = false;
    float extraDuration = 0;
};

/// What is drawn of a model on the screen: its meshes, but for those that lie flat on the ground as a shadow does, and
/// for sprites, such as the glow round a staff's stone, which are light rather than the figure.
std::optional<Rect> FigureOnScreen(const SceneObject& model, const Camera& camera);

bool UsesWheel(const CombatUnit& unit);
/// How many of a fight's units, dead or alive, pick their skills on a wheel.
int CountWheelUnits(const CombatContext& context);

} // namespace tolvaris
