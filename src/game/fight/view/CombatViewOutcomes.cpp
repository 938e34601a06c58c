/*
 * Turns the recorded results of attacks and buffs into what the player sees on each fighter:
 * particles, short texts, damage, buff icons and buff effects. PerformSkillOperation starts
 * everything that belongs to one step of a skill and returns a single task that ends when the last
 * part has played. The buff hooks take the other path: PerformBuffOnTurnBegin,
 * PerformBuffOnTurnEnd and PerformBuffOnExpire refresh the icon at their own moment and share
 * ShowBuffEvent for the effect and the damage. Lasting effects live as components below the unit's
 * visual root, where they are looked up again whenever one is added or removed.
 */
#include "core/Arithmetic.h"
#include "core/Waits.h"
#include "game/fight/effects/OngoingBuffEffect.h"
#include "game/fight/units/CombatUnitView.h"
#include "game/fight/view/CombatView.h"
#include "game/skills/buffs/CombatBuffVFXViewCollection.h"

namespace tolvaris {
namespace {

// Pause between a buff's one-shot effect and its damage. It is fixed, whatever the length of the
// effect itself, and is skipped when no effect plays.
constexpr double buffEffectSeconds = 1;

bool IsVisible(BuffLogicOutput output) {
    return HasAny(output, BuffLogicOutput::VisibleEffect);
}

// The effect becomes a child of the unit's object and sits at its origin, so it moves along with
// the unit.
void AttachEffect(const CombatUnitView& view, const Template<>& effect) {
    view.Instantiate(effect, &view.Object())->SetLocalPosition(Vec3(0));
}

// An outcome lacking either the blueprint or the cached state leaves the icon as it was.
void UpdateBuffIcon(CombatUnitView& view, const BuffOutcome& outcome) {
    if (outcome.blueprint && outcome.cachedState)
        view.ConfigureSpecificBuff(*outcome.blueprint, *outcome.cachedState);
}

// Zero damage yields an empty task, so a buff that deals none shows no number.
Task<> ShowBuffDamage(CombatUnitView& view, const BuffOutcome& outcome) {
    return outcome.damage != 0 ? view.TakeDamage(outcome.damage, false, 0) : Task<>();
}

// The flags are tested in order and the first match wins: a missed, dodged or fully blocked attack
// shows its text and never reaches TakeDamage.
Task<> ShowAttackOutcome(CombatUnitView& view, const AttackOutcome& outcome) {
    if (HasAny(outcome.details, AttackDetails::Missed))
        return view.ShowText("Missed", {1, 0, 0});
    if (HasAny(outcome.details, AttackDetails::Dodged)) {
        view.Dodge();
        return view.ShowText("Dodged", {0, 1, 0});
    }
    if (HasAny(outcome.details, AttackDetails::FullyBlocked))
        return view.ShowText("Fully Blocked", {0, 1, 1});
    // The last argument is the part of the blow that did not get through: a raw damage of 50 with
    // 30 dealt passes 20.
    return view.TakeDamage(outcome.damage, HasAny(outcome.details, AttackDetails::CriticalHit),
                           WrapSub(outcome.rawDamage, outcome.damage));
}

// Returns a list of its own, so callers may remove components while they walk through it.
std::vector<Ref<OngoingBuffEffect>> LastingEffectsOf(const CombatUnitView& view) {
    return view.VisualRoot().GetComponentsInChildren<OngoingBuffEffect>();
}

} // namespace

// A plain function, not a coroutine: it has finished reading `skillLogicEffect` when it returns,
// and callers may pass a short-lived one. It must stay that way unless the parameter is copied.
Task<> CombatView::PerformSkillOperation(const SkillCombatOperationBase& operation,
                                         const CombatSkillLogicEffect& skillLogicEffect) {
    ShowParticleEffect(operation, skillLogicEffect.particleParameters);

    std::vector<Task<>> tasks;
    if (operation.As<ApplyBuffSkill>()) {
        for (const auto& child : operation.children)
            if (const auto* const applyBuff = child->As<ApplyBuff>())
                tasks.push_back(PerformApplyBuff(*applyBuff));
            else if (child->As<BuffOnApply>() || child->As<ReapplyBuff>())
                tasks.push_back(PerformBuffApply(*child->As<BuffHookOperation>()));
    }
    for (const AttackOutcome& outcome : operation.outcome) {
        // FindViewOf may give null, and an outcome for such a unit is passed over without holding
        // up the others.
        CombatUnitView* const target = FindViewOf(*outcome.targetUnit);
        if (!target)
            continue;
        tasks.push_back(ShowAttackOutcome(*target, outcome));
        // The view receives the initiative that the unit's state holds, not the size of the
        // knockback.
        if (outcome.knockbackApplied > 0)
            tasks.push_back(target->UpdateInitiative(outcome.targetUnit->state.initiative));
    }
    return WhenAll(std::move(tasks));
}

void CombatView::ShowParticleEffect(const SkillCombatOperationBase& operation,
                                    const ParticleEffectTriggerParameters& parameters) const {
    if (!parameters.particle)
        return;
    // With several targets only the first carries the particle. A step without targets falls back
    // to the source, which also keeps front() off an empty list.
    const bool isOnTarget = parameters.mode == ParticleMode::OnTarget && !operation.Targets().empty();
    const Ref<CombatUnitView> carrier = ViewOf(isOnTarget ? *operation.Targets().front() : *operation.sourceUnit);
    const Ref<SceneObject> effect = Instantiate(parameters.particle);
    // The position is set after parenting because the offset is measured from the carrier; set
    // before, it would be read as a place in the world.
    effect->SetParent(&carrier->Object(), KeepPose::World);
    effect->SetLocalPosition(parameters.offset);
}

// Visibility governs just the one-shot effect here; damage is shown either way, unlike in
// PerformBuffApply.
Task<> CombatView::PerformApplyBuff(const ApplyBuff& applyBuff) {
    const Ref<CombatUnitView> view = ViewOf(*applyBuff.target);
    ShowBuffPlaced(*view, *applyBuff.buffBlueprint, applyBuff.outcome, IsVisible(applyBuff.outcome.logicOutput));
    return ShowBuffDamage(*view, applyBuff.outcome);
}

Task<> CombatView::PerformBuffApply(const BuffHookOperation& buffApply) {
    const Ref<CombatUnitView> view = ViewOf(buffApply.buff->state.GetTarget());
    const bool isVisible = IsVisible(buffApply.logicReturn);
    ShowBuffPlaced(*view, *buffApply.buff->config.blueprint, buffApply.outcome, isVisible);
    return isVisible ? ShowBuffDamage(*view, buffApply.outcome) : Task<>();
}

void CombatView::ShowBuffPlaced(CombatUnitView& view, const CombatBuffBlueprint& buff, const BuffOutcome& outcome,
                                bool isVisible) const {
    // The icon comes first, since a buff without an entry in the collection still needs it.
    UpdateBuffIcon(view, outcome);
    const CombatBuffVFXView* const look = buffVFXCollection->Find(buff.view);
    if (!look)
        return;
    const auto showsBuff = [&](const Ref<OngoingBuffEffect>& effect) { return effect->IsFor(buff); };
    // The lasting effect ignores visibility and is added once per buff and unit: a second
    // application finds a component for which IsFor is true and adds nothing.
    if (look->ongoingEffectTemplate && std::ranges::none_of(LastingEffectsOf(view), showsBuff))
        view.VisualRoot().AddComponent<OngoingBuffEffect>().PlayEffect(look->ongoingEffectTemplate, buff);
    if (isVisible && look->applyEffectTemplate)
        AttachEffect(view, look->applyEffectTemplate);
}

// The icon changes before the effect plays, and only for a visible result. PerformBuffOnTurnEnd
// does the reverse: effect and damage first, then the icon in every case.
Task<> CombatView::PerformBuffOnTurnBegin(const BuffOnTurnBegin* op) {
    if (IsVisible(op->logicReturn))
        UpdateBuffIcon(*ViewOf(op->buff->state.GetTarget()), op->outcome);
    co_await ShowBuffEvent(op, &CombatBuffVFXView::triggerEffectTemplate);
}

Task<> CombatView::PerformBuffOnTurnEnd(const BuffOnTurnEnd* op) {
    co_await ShowBuffEvent(op, &CombatBuffVFXView::triggerEffectTemplate);
    UpdateBuffIcon(*ViewOf(op->buff->state.GetTarget()), op->outcome);
}

Task<> CombatView::PerformBuffOnExpire(const BuffOnExpire* op) {
    const Ref<CombatUnitView> view = ViewOf(op->buff->state.GetTarget());
    // Each lasting effect on the unit is offered the expiring blueprint, and those whose
    // StopEffect returns true are removed, before the expire effect begins.
    for (const Ref<OngoingBuffEffect>& effect : LastingEffectsOf(*view))
        if (effect->StopEffect(*op->buff->config.blueprint))
            effect->Remove();
    UpdateBuffIcon(*view, op->outcome);
    co_await ShowBuffEvent(op, &CombatBuffVFXView::expireEffectTemplate);
}

// The member pointer picks which template of the buff's look to play, so triggering and expiring
// share one routine.
Task<> CombatView::ShowBuffEvent(const BuffHookOperation* op, Template<> CombatBuffVFXView::* effect) {
    const Ref<CombatUnitView> view = ViewOf(op->buff->state.GetTarget());
    const CombatBuffVFXView* const look = buffVFXCollection->Find(op->buff->config.blueprint->view);
    if (IsVisible(op->logicReturn) && look && look->*effect) {
        AttachEffect(*view, look->*effect);
        co_await Delay(buffEffectSeconds);
    }
    // Damage is shown even when the effect was not. `op` is read again after the delay, so the
    // record must outlive the whole wait.
    co_await ShowBuffDamage(*view, op->outcome);
}

} // namespace tolvaris
