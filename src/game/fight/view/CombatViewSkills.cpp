/*
 * Plays a whole skill from its record. PerformSkillSequence walks the skill's groups in order,
 * plays their animations and starts ExecuteLogicGroup for each without waiting for it to end, so
 * groups can overlap. Each group then flies its projectiles and passes its operations to
 * PerformSkillOperation, which shows the results. Timing rests on two things they share: the
 * signals of the source's director and the `triggered` flag of each group.
 */
#include "combat/CombatContext.h"
#include "core/Waits.h"
#include "engine/anim/Tweens.h"
#include "game/art/objects/WorldObjectVisualBase.h"
#include "game/fight/effects/CombatProjectileView.h"
#include "game/fight/units/CombatUnitDirector.h"
#include "game/fight/units/CombatUnitView.h"
#include "game/fight/view/CombatView.h"
#include "game/fight/view/SkillLogicGroup.h"

namespace tolvaris {
namespace {

const Vec3 overhead(0, 5, 0);
// Multiplying by this mask drops the height: (3, 2, 4) becomes (3, 0, 4).
const Vec3 groundPlane(1, 0, 1);

/// A point toward `targetsCenter` at the source's height, or ahead when the source stands on it.
Vec3 GetAnimationLookAtPoint(const SceneObject& source, Vec3 targetsCenter) {
    Vec3 way = (targetsCenter - source.Position()) * groundPlane;
    // The limit applies to the squared length, so it means closer than 0.01 units on the ground.
    if (glm::dot(way, way) < 0.0001f)
        way = source.Forward() * groundPlane;
    // For a source at (0, 1, 0) and a centre at (5, 3, 0), `way` is (5, 0, 0) and the point (2, 1,
    // 0).
    const Vec3 point = source.Position() + way * 0.4f;
    return point != Vec3(0) ? point : source.Position() + source.Forward() * 2.0f;
}

} // namespace

Task<> CombatView::PerformSkillSequence(const PerformSkill* performSkill) {
    const Ref<CombatUnitView> sourceView = ViewOf(*performSkill->sourceUnit);
    const Ref<CombatUnitDirector> director = sourceView->GetComponent<CombatUnitDirector>();
    // Without a director there are no signals to wait for, so the skill is left unplayed, its
    // outcomes included.
    if (!director)
        co_return;
    director->FindChild();

    bool playedAnim = false;
    std::vector<Task<>> groupExecutions;
    // Shared, because a group's execution and the wait of the group after it can both outlast this
    // pass of the loop.
    std::shared_ptr<SkillLogicGroup> group;
    for (SkillLogicGroup& next : CollectSkillLogicGroups(*performSkill)) {
        const auto previous = std::exchange(group, std::make_shared<SkillLogicGroup>(std::move(next)));
        // The first operation decides for the whole group. Marking a skipped group as triggered
        // matters: a following WithPreviousGroup group would otherwise wait for a flag that nobody
        // sets. The skip also ensures that PlayAnimation has at least one target.
        if (group->operations.front()->Targets().empty()) {
            group->triggered = true;
            continue;
        }
        if (!group->animation.empty()) {
            // The first animation starts at once; each later one waits until the director signals
            // that the one before has given way.
            if (std::exchange(playedAnim, true))
                co_await director->WaitForNextTurnSignal();
            co_await PlayAnimation(group.get(), sourceView, director);
        }
        // This waits for all groups still pending, not just the last one, and leaves the list
        // empty so that none is awaited twice.
        if (group->execution == SkillLogicGroupExecution::AfterPreviousGroup)
            co_await WhenAll(std::exchange(groupExecutions, {}));
        // Here it is enough that the previous group has started to take effect; its hits may still
        // be playing. The lambda holds its own reference to that group.
        if (group->execution == SkillLogicGroupExecution::WithPreviousGroup && previous)
            co_await WaitUntil([previous] { return previous->triggered; });
        groupExecutions.push_back(ExecuteLogicGroup(group, director));
    }
    // The skill ends once both the remaining groups and the director's next signal are through.
    groupExecutions.push_back(director->WaitForNextTurnSignal());
    co_await WhenAll(std::move(groupExecutions));
}

Task<> CombatView::PlayAnimation(const SkillLogicGroup* group, Ref<CombatUnitView> sourceView,
                                 CombatUnitDirector* director) {
    const SceneObject& source = sourceView->Object();
    const std::vector<CombatUnit*>& targets = group->operations.front()->Targets();
    Vec3 center{0};
    // Starts at the largest float so that the first target always replaces it.
    float reach = std::numeric_limits<float>::max();
    for (const CombatUnit* const unit : targets) {
        const Ref<CombatUnitView> target = ViewOf(*unit);
        // Half of both fighters' sizes together: 1 and 3 give 2. If strikingDistance were 1.5, a
        // target 10 units away would leave a reach of 10 - 3 = 7.
        const float bulk =
            (sourceView->Visual().SelectionIndicatorSize() + target->Visual().SelectionIndicatorSize()) / 2;
        center += target->Object().Position();
        // The nearest target sets the reach, so the source does not run past it towards a farther
        // one.
        reach =
            std::min(reach, glm::distance(source.Position(), target->Object().Position()) - strikingDistance * bulk);
    }
    center /= static_cast<float>(targets.size());

    co_await TweenLookAt(sourceView, GetAnimationLookAtPoint(source, center), 0.25f);
    // Signals are cleared after the turn and right before the new animation, because trigger
    // indices count from the start of the animation.
    director->ResetSignals();
    // Fighters that already stand within striking distance give a negative reach, which becomes 0.
    director->Play(group->animation, *sourceView, std::max(reach, 0.0f));
}

Task<> CombatView::ExecuteLogicGroup(std::shared_ptr<SkillLogicGroup> group, Ref<CombatUnitDirector> director) {
    // A group plays on when its sequence fails and the fight is dropped.
    const auto fight = group->operations.front()->context->shared_from_this();
    // Groups of the other kinds did their waiting in PerformSkillSequence.
    if (group->execution == SkillLogicGroupExecution::WithTriggerSignal)
        co_await director->WaitForEffectTriggerSignalIndex(group->triggerIndex);
    // Set before projectiles and hits, so a WithPreviousGroup group starts alongside this one
    // rather than after it.
    group->triggered = true;

    std::vector<Task<>> effectTasks;
    for (const SkillCombatOperationBase* const operation : group->operations) {
        const CombatSkillLogicEffect effect = logicEffectCollection->GetForLogic(operation->Logic());
        // An operation's projectiles must land before its outcome shows, and before the next
        // operation of the group begins.
        if (effect.projectileParameters.projectile)
            co_await ExecuteProjectileParameters(operation, effect.projectileParameters);
        // Collected, not awaited, so the outcomes of several operations may overlap. `effect` ends
        // with this pass of the loop; PerformSkillOperation has finished with it by then.
        effectTasks.push_back(PerformSkillOperation(*operation, effect));
    }
    co_await WhenAll(std::move(effectTasks));
}

// One projectile flies to each target, all together. The instances are kept until the last flight
// ends and are destroyed then, so an early arrival waits for the others.
Task<> CombatView::ExecuteProjectileParameters(const SkillCombatOperationBase* operation,
                                               ProjectileTriggerParameters triggerParameters) {
    const Ref<CombatUnitView> source = ViewOf(*operation->sourceUnit);
    std::vector<Ref<CombatProjectileView>> projectileInstances;
    std::vector<Task<>> flights;
    for (const CombatUnit* const unit : operation->Targets()) {
        const Ref<CombatUnitView> target = ViewOf(*unit);
        const Vec3 from = GetProjectilePoint(*operation, triggerParameters.projectileSourceMode, *source, *target);
        const Vec3 to = GetProjectilePoint(*operation, triggerParameters.projectileTargetMode, *source, *target);
        projectileInstances.push_back(Instantiate(triggerParameters.projectile));
        flights.push_back(projectileInstances.back()->DoSequence(from, to));
    }
    co_await WhenAll(std::move(flights));
    for (const Ref<CombatProjectileView>& projectile : projectileInstances)
        projectile->Object().Destroy();
}

Vec3 CombatView::GetProjectilePoint(const SkillCombatOperationBase& operation, CombatProjectileMode mode,
                                    const CombatUnitView& source, const CombatUnitView& target) const {
    switch (mode) {
    case CombatProjectileMode::Source: return source.Object().Position();
    case CombatProjectileMode::Target: return target.Object().Position();
    case CombatProjectileMode::AboveSource: return source.Object().Position() + overhead;
    case CombatProjectileMode::AboveTarget: return target.Object().Position() + overhead;
    // When no earlier step had a target, the result is the world's origin.
    case CombatProjectileMode::LastTarget:
        if (const Ref<CombatUnitView> last = GetLastTarget(operation))
            return last->Object().Position();
        break;
    case CombatProjectileMode::LastSource: break;
    }
    return Vec3(0);
}

// Searches backwards from the step before this one. With logicIndex 3, no targets at 2 and two at
// 1, it returns the view of the first of those two; with logicIndex 0 it returns null.
Ref<CombatUnitView> CombatView::GetLastTarget(const SkillCombatOperationBase& operation) const {
    for (int logic = operation.logicIndex - 1; logic >= 0; --logic)
        if (const std::vector<CombatUnit*>& targets = At(operation.targetStack->targets, logic); !targets.empty())
            return ViewOf(*targets.front());
    return nullptr;
}

} // namespace tolvaris
