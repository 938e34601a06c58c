#pragma once

#include "combat/Operations.h"
#include "engine/anim/Ease.h"
#include "engine/scene/Component.h"
#include "engine/ui/Sprite.h"
#include "game/fight/CombatPresenter.h"
#include "game/fight/effects/CombatSkillLogicEffect.h"
#include "game/fight/units/FighterPlateLayout.h"

namespace tolvaris {

class Animator;
class Button;
class CombatEffectLabels;
class CombatUnitBarManager;
class CombatUnitDirector;
class CombatUnitSlot;
class CombatUnitView;
class HudBarView;
class Image;
class Label;
class PipBadgeView;
class RectTransform;
class WheelView;
struct CombatBuffVFXView;
struct CombatBuffVFXViewCollection;
struct CombatSkillVisualViewCollection;
struct SkillLogicGroup;

/// Plays the record of each turn. Every operation's playback starts at once and runs on its own; only a `Wait` in the
/// tree, and the end of the turn, wait for all that was started before them.
class CombatView final : public Component, public ICombatView {
public:
    void Initialize(Ref<CombatEnvironment> stage, IWorldObjectViewManager& viewManager) override;
    void ResetView() override;
    Task<> SetupCombat(std::shared_ptr<const CombatContext> context, std::int64_t localHeroId) override;
    Task<> PerformTurn(std::shared_ptr<const tolvaris::PerformTurn> op) override;

    void SetSpeed(int speed) override;
    void SetAutoSpin(bool isEnabled) override;
    void SetAutoSpinPip(bool status) override;
    ISkillGridView* SkillGridView() const override;

    /// For the effect strategies: a look's projectile, or the default look's for an unknown name.
    Template<CombatProjectileView> GetBuffProjectile(std::string_view buffView) const;
    Template<CombatProjectileView> GetSkillProjectile(std::string_view skillView) const;
    /// The fighter's first animator, provided that it has a combat stance.
    static Animator* GetCombatValidAnimator(const CombatUnitView& sourceView);

private:
    // The fighters and the walk: CombatView.cpp.
    Ref<CombatUnitView> CreateUnitView(const std::shared_ptr<const CombatContext>& context, const CombatUnit& unit,
                                       bool isLocalHero);
    CombatUnitView* FindViewOf(const CombatUnit& unit) const;
    /// Like FindViewOf, but a missing view is an error.
    Ref<CombatUnitView> ViewOf(const CombatUnit& unit) const;
    Vec3 GetFocusPoint() const;
    Task<> PerformOperation(const CombatOperation* op);
    Task<> StartHandler(const CombatOperation& op);
    Task<> FinishPendingTasks();
    Task<> PerformAdvanceTime(const AdvanceTime& advanceTime);
    void PerfromReduceCooldowns(const ReduceCooldowns& reduceCooldowns);
    void ResetState(const CombatContext& context);

    // The choreography of a skill: CombatViewSkills.cpp.
    Task<> PerformSkillSequence(const PerformSkill* performSkill);
    Task<> PlayAnimation(const SkillLogicGroup* group, Ref<CombatUnitView> sourceView, CombatUnitDirector* director);
    Task<> ExecuteLogicGroup(std::shared_ptr<SkillLogicGroup> group, Ref<CombatUnitDirector> director);
    Task<> ExecuteProjectileParameters(const SkillCombatOperationBase* operation,
                                       ProjectileTriggerParameters triggerParameters);
    Vec3 GetProjectilePoint(const SkillCombatOperationBase& operation, CombatProjectileMode mode,
                            const CombatUnitView& source, const CombatUnitView& target) const;
    Ref<CombatUnitView> GetLastTarget(const SkillCombatOperationBase& operation) const;

    // What steps and buffs do to fighters: CombatViewOutcomes.cpp.
    Task<> PerformSkillOperation(const SkillCombatOperationBase& operation,
                                 const CombatSkillLogicEffect& skillLogicEffect);
    void ShowParticleEffect(const SkillCombatOperationBase& operation,
                            const ParticleEffectTriggerParameters& parameters) const;
    Task<> PerformApplyBuff(const ApplyBuff& applyBuff);
    Task<> PerformBuffApply(const BuffHookOperation& buffApply);
    void ShowBuffPlaced(CombatUnitView& view, const CombatBuffBlueprint& buff, const BuffOutcome& outcome,
                        bool isVisible) const;
    Task<> PerformBuffOnTurnBegin(const BuffOnTurnBegin* op);
    Task<> PerformBuffOnTurnEnd(const BuffOnTurnEnd* op);
    Task<> PerformBuffOnExpire(const BuffOnExpire* op);
    /// Shows the hook's effect, if it is visible and has one, and then its damage.
    Task<> ShowBuffEvent(const BuffHookOperation* op, Template<> CombatBuffVFXView::* effect);

    // The wheel and the buttons: CombatViewWheel.cpp.
    void OnCreated() override;
    void OnUpdate() override;
    /// After the frame's poses: every fighter's bar goes where the plate layout puts it.
    void OnLateUpdate() override;
    Task<> PerformSelectSkill(const SelectSkill* selectSkill);
    Task<> PerformSkipSkill(const SkipSkill* skipSkill);
    void OnSpinButtonPressed();
    /// Raises the picture as far as the fighters need to stand above the health bar.
    void KeepFightersAboveControls();

    Template<CombatUnitView> combatUnitViewTemplate;
    std::shared_ptr<const CombatBuffVFXViewCollection> buffVFXCollection;
    std::shared_ptr<const CombatSkillVisualViewCollection> skillVFXCollection;
    std::shared_ptr<const CombatSkillLogicEffectCollection> logicEffectCollection;
    /// How far from a target's middle a fighter who runs up stops, for a target of selection size 1.
    float strikingDistance = 1.5f;
    Ref<CombatEffectLabels> combatEffectLabels;
    Ref<CombatUnitBarManager> combatUnitBarManager;
    Ref<HudBarView> hudHealthBar;
    OptionalRef<SceneObject> mainUIBuffs;
    OptionalRef<SceneObject> mainUIDebuffs;
    Ref<WheelView> wheelView;
    /// Names the hero whose wheel spins, when several fight.
    Ref<Label> label;
    Ref<Button> speedButton;
    Ref<Label> speedButtonText;
    Ref<Button> autoButton;
    Ref<Image> autoImage;
    Sprite autoEnabledSprite;
    Sprite autoDisabledSprite;
    Ref<PipBadgeView> autoSpinPip;
    Ref<Button> spinButton;
    Ref<RectTransform> spinButtonRoot;
    float spinButtonMoveSpeed = 12;
    Ease spinButtonEmphasisEase = Ease::InOutSine;
    float spinButtonEmphasisDuration = 0.6f;
    float spinButtonEmphasisAmount = 1.05f;
    Ref<Image> spinButtonEmphasisLight1;
    Ref<Image> spinButtonEmphasisLight2;
    SCENE_MEMBERS(CombatView, Component, combatUnitViewTemplate, buffVFXCollection, skillVFXCollection,
                  logicEffectCollection, strikingDistance, combatEffectLabels, combatUnitBarManager, hudHealthBar,
                  mainUIBuffs, mainUIDebuffs, wheelView, label, speedButton, speedButtonText, autoButton, autoImage,
                  autoEnabledSprite, autoDisabledSprite, autoSpinPip, spinButton, spinButtonRoot, spinButtonMoveSpeed,
                  spinButtonEmphasisEase, spinButtonEmphasisDuration, spinButtonEmphasisAmount,
                  spinButtonEmphasisLight1, spinButtonEmphasisLight2)

    Ref<CombatEnvironment> environment;
    std::vector<Ref<CombatUnitSlot>> slots;
    IWorldObjectViewManager* worldObjectViewManager = nullptr;
    /// In the order of the engine's units.
    std::vector<Ref<CombatUnitView>> unitViews;
    Ref<CombatUnitView> localPlayerUnitView;
    /// The playbacks started since the last `Wait`.
    std::vector<Task<>> pendingTasks;
    bool showNameLabel = false;
    bool autoSpinEnabled = false;
    /// Present while the playback waits for the spin button.
    std::optional<CompletionSource<>> spinTcs;
    Vec2 spinButtonShowPosition{0};
    Vec2 spinButtonHidePosition{0};
    /// The last layout of the plates and what it was made from: a fight at rest asks for the same one in every frame.
    std::vector<FighterPlate> laidOutPlates;
    FighterPlateRoom laidOutRoom;
    std::vector<Vec2> platePlaces;
};

} // namespace tolvaris
