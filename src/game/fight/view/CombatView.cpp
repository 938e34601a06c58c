/*
 * Builds one unit view per fighter, walks a turn's operation tree to start its playbacks, and
 * places the fighters' bars in each late update. Initialize supplies the stage and its slots,
 * SetupCombat fills the view list from the context, and PerformTurn then works on those views
 * until ResetView empties the list. Started playbacks gather in one list of pending tasks, which a
 * wait takes over as a whole. Views are matched to units by address, so a turn must refer to the
 * same unit objects that SetupCombat saw.
 */
#include "game/fight/view/CombatView.h"

#include "combat/CombatContext.h"
#include "core/Enum.h"
#include "core/Log.h"
#include "engine/anim/Animator.h"
#include "engine/render/Camera.h"
#include "engine/ui/Label.h"
#include "game/art/objects/WorldObjectVisualBase.h"
#include "game/fight/environment/CombatEnvironment.h"
#include "game/fight/environment/CombatUnitSlot.h"
#include "game/fight/labels/CombatEffectLabels.h"
#include "game/fight/units/CombatUnitBarManager.h"
#include "game/fight/units/CombatUnitBarView.h"
#include "game/fight/units/CombatUnitView.h"
#include "game/fight/units/HudBarView.h"
#include "game/skills/CombatSkillVisualViewCollection.h"
#include "game/skills/buffs/CombatBuffVFXViewCollection.h"
#include "game/skills/wheel/WheelView.h"

namespace tolvaris {
namespace {

/// The camera makes room for a tall fighter as it would for this many a side.
int UnitsForHeight(float height) {
    // The bounds are exclusive: a height of 5.5 asks for 3 units, exactly 5 for 2, and 4.2 or less
    // for 0.
    return height > 6 ? 4 : height > 5 ? 3 : height > 4.2f ? 2 : 0;
}

// The first look in the list serves as the default, so the order of the collection matters. An
// empty list gives an empty template.
template <class Look>
Template<CombatProjectileView> ProjectileOf(const std::vector<Look>& looks, std::string_view name) {
    if (looks.empty())
        return {};
    const auto found = std::ranges::find(looks, name, &Look::assetName);
    return Template<CombatProjectileView>((found == looks.end() ? looks.front() : *found).projectileTemplate);
}

} // namespace

void CombatView::Initialize(Ref<CombatEnvironment> stage, IWorldObjectViewManager& viewManager) {
    environment = std::move(stage);
    // A null stage is accepted here and leaves no slots; SetupCombat is where it becomes an error.
    slots = environment ? environment->GetCombatUnitSlots() : std::vector<Ref<CombatUnitSlot>>();
    worldObjectViewManager = &viewManager;
    combatUnitBarManager->Initialize(buffVFXCollection);
    for (SceneObject* const container : {mainUIBuffs.Get(), mainUIDebuffs.Get()})
        if (container)
            container->DestroyChildren();
}

void CombatView::ResetView() {
    // The wheel points into the last fight, which the unit views keep alive.
    wheelView->Reset();
    label->SetPlainText("");
    showNameLabel = false;
    localPlayerUnitView = nullptr;
    pendingTasks.clear();
    // A playback that waits for the spin belongs to a fight that is over; it ends without touching the next one.
    if (const auto wait = std::exchange(spinTcs, std::nullopt))
        wait->TrySetCanceled();
    // The list is emptied before the objects are destroyed, so a lookup made meanwhile finds no
    // view that is on its way out.
    for (const Ref<CombatUnitView>& view : std::exchange(unitViews, {}))
        view->Object().Destroy();
    combatUnitBarManager->Clear();
}

Task<> CombatView::SetupCombat(std::shared_ptr<const CombatContext> context, std::int64_t localHeroId) {
    if (!environment)
        throw InvalidOperationError("The fight has no environment.");
    for (const CombatUnit& unit : context->state.units) {
        // The first unit with the local hero's id becomes the local one; a later unit with the
        // same id is treated like the others.
        const bool isLocalHero = !localPlayerUnitView && unit.config->heroId == localHeroId;
        const Ref<CombatUnitView> view = unitViews.emplace_back(CreateUnitView(context, unit, isLocalHero));
        environment->SetMinUnits(UnitsForHeight(view->Visual().Height()));
        if (isLocalHero)
            localPlayerUnitView = view;
    }

    if (localPlayerUnitView) {
        // The large bar is attached before the reset, so that the reset already has it to work
        // with.
        localPlayerUnitView->SetHudBarView(hudHealthBar);
        localPlayerUnitView->ResetState();
        co_await wheelView->InitializeForUnit(localPlayerUnitView->Unit());
    } else {
        hudHealthBar->SetText("");
        hudHealthBar->SetFillAmount(0, 0);
    }
    // GetFocusPoint divides by the number of views, so a fight without units must not reach it.
    if (!unitViews.empty())
        environment->InitializeFocus(GetFocusPoint());
}

Ref<CombatUnitView> CombatView::CreateUnitView(const std::shared_ptr<const CombatContext>& context,
                                               const CombatUnit& unit, bool isLocalHero) {
    const CombatUnitConfig& config = *unit.config;
    // Slot numbers count per team, so both must match.
    const auto slot = std::ranges::find_if(slots, [&](const Ref<CombatUnitSlot>& each) {
        return each->Team() == config.team && each->Slot() == config.slot;
    });
    // Thrown before the bar and the view are created, so a missing slot leaves neither of them
    // behind.
    if (slot == slots.end()) {
        throw InvalidOperationError(
            fmt::format("{} has no slot {} for {}.", environment->Name(), config.slot, EnumName(config.team)));
    }

    const Ref<CombatUnitBarView> bar = combatUnitBarManager->Create();
    if (isLocalHero && mainUIBuffs)
        bar->SetBuffContainer(mainUIBuffs);
    if (isLocalHero)
        bar->KeepBodyInSight();
    const Ref<CombatUnitView> view = Instantiate(combatUnitViewTemplate, &Object());
    view->Initialize(context, unit, **slot, *worldObjectViewManager, combatEffectLabels, bar);
    return view;
}

// Compares addresses rather than ids: a copy of a unit finds nothing, even with equal contents.
CombatUnitView* CombatView::FindViewOf(const CombatUnit& unit) const {
    for (const Ref<CombatUnitView>& view : unitViews)
        if (&view->Unit() == &unit)
            return view;
    return nullptr;
}

Ref<CombatUnitView> CombatView::ViewOf(const CombatUnit& unit) const {
    CombatUnitView* const view = FindViewOf(unit);
    if (!view)
        throw InvalidOperationError(fmt::format("{} {} is not on the stage.", unit.config->name, unit.id));
    return view;
}

// The mean of the fighters' positions. There must be at least one view.
Vec3 CombatView::GetFocusPoint() const {
    Vec3 sum{0};
    for (const Ref<CombatUnitView>& view : unitViews)
        sum += view->Object().Position();
    return sum / static_cast<float>(unitViews.size());
}

// Handlers receive plain pointers and references into the operation tree, which the shared pointer
// held here keeps alive while they run. The state is taken over after the last of them has
// finished, since doing it earlier would change the views in the middle of their playback.
Task<> CombatView::PerformTurn(std::shared_ptr<const tolvaris::PerformTurn> op) {
    co_await PerformOperation(op.get());
    co_await FinishPendingTasks();
    ResetState(*op->context);
}

// Walks depth first, starting an operation before its children. For siblings A, B, Wait, C, the
// playbacks of A and B overlap, and C starts once both have ended. Children of a Wait are not
// visited.
Task<> CombatView::PerformOperation(const CombatOperation* op) {
    if (op->As<Wait>())
        co_return co_await FinishPendingTasks();
    pendingTasks.push_back(StartHandler(*op));
    for (const auto& child : op->children)
        co_await PerformOperation(child.get());
}

// Gives back the running playback without waiting for it. An operation of a kind not named here
// yields an empty task, and the walk still goes on to its children.
Task<> CombatView::StartHandler(const CombatOperation& op) {
    if (const auto* const advanceTime = op.As<AdvanceTime>())
        return PerformAdvanceTime(*advanceTime);
    if (const auto* const selectSkill = op.As<SelectSkill>())
        return PerformSelectSkill(selectSkill);
    if (const auto* const skipSkill = op.As<SkipSkill>())
        return PerformSkipSkill(skipSkill);
    if (const auto* const turnBegin = op.As<BuffOnTurnBegin>())
        return PerformBuffOnTurnBegin(turnBegin);
    if (const auto* const turnEnd = op.As<BuffOnTurnEnd>())
        return PerformBuffOnTurnEnd(turnEnd);
    if (const auto* const expiry = op.As<BuffOnExpire>())
        return PerformBuffOnExpire(expiry);
    if (const auto* const performSkill = op.As<PerformSkill>())
        return PerformSkillSequence(performSkill);

    // These two are done on the spot, so they leave nothing to wait for.
    if (const auto* const reduceCooldowns = op.As<ReduceCooldowns>())
        PerfromReduceCooldowns(*reduceCooldowns);
    else if (const auto* const unexpected = op.As<Unexpected>())
        Log::Error("Unexpected operation: {}", unexpected->reason);
    return {};
}

Task<> CombatView::FinishPendingTasks() {
    // Taking the list out first means that whatever starts later belongs to the next batch and is
    // not lost or awaited twice.
    return WhenAll(std::exchange(pendingTasks, {}));
}

Task<> CombatView::PerformAdvanceTime(const AdvanceTime& advanceTime) {
    const std::vector<InitiativeChange>& changes = advanceTime.initiativeChanges;
    std::vector<Task<>> bars;
    for (const Ref<CombatUnitView>& view : unitViews) {
        // Every view is advanced by the same steps, even one without an entry in the changes,
        // whose initiative then runs to 0.
        const auto change = std::ranges::find(changes, &view->Unit(), &InitiativeChange::unit);
        bars.push_back(view->AdvanceTime(advanceTime.steps, change == changes.end() ? 0 : change->initiative));
    }
    return WhenAll(std::move(bars));
}

void CombatView::PerfromReduceCooldowns(const ReduceCooldowns& reduceCooldowns) {
    for (const CombatSkill* const skill : reduceCooldowns.updatedSkills)
        wheelView->UpdateCooldown(*skill);
}

// Throws through ViewOf if the context holds a unit that has no view.
void CombatView::ResetState(const CombatContext& context) {
    showNameLabel = CountWheelUnits(context) > 1;
    for (const CombatUnit& unit : context.state.units) {
        const Ref<CombatUnitView> view = ViewOf(unit);
        view->ConfigureBuffs();
        view->ResetState();
    }
}

void CombatView::OnLateUpdate() {
    const Camera* const camera = Camera::Main(Scenes());
    if (!camera)
        return;
    // The two lists run in parallel. If the second of three views has no plate, index 1 in both
    // stands for the third view.
    std::vector<FighterPlate> plates;
    std::vector<CombatUnitView*> owners;
    for (const Ref<CombatUnitView>& view : unitViews) {
        if (const std::optional<FighterPlate> plate = view->PlateUnder(*camera)) {
            plates.push_back(*plate);
            owners.push_back(view.Get());
        }
    }
    const FighterPlateRoom room = combatUnitBarManager->Room();
    // A plate that appears or vanishes also makes the lists differ, so the stored places always
    // match the owners in number and order.
    if (plates != laidOutPlates || room != laidOutRoom) {
        platePlaces = LayOutFighterPlates(plates, room);
        // The local list is given away here; the loop below therefore counts the owners.
        laidOutPlates = std::move(plates);
        laidOutRoom = room;
    }
    // Done even when the layout is reused, because a fighter may have stepped off his slot since
    // the last frame and his bar moves with him.
    for (std::size_t i = 0; i < owners.size(); ++i)
        owners[i]->PlaceBar(platePlaces[i]);
}

Template<CombatProjectileView> CombatView::GetBuffProjectile(std::string_view buffView) const {
    return ProjectileOf(buffVFXCollection->buffVFXViews, buffView);
}

Template<CombatProjectileView> CombatView::GetSkillProjectile(std::string_view skillView) const {
    return ProjectileOf(skillVFXCollection->skillVisualViews, skillView);
}

// Looks no further than the first animator found: if that one lacks the parameter, the result is
// null.
Animator* CombatView::GetCombatValidAnimator(const CombatUnitView& sourceView) {
    Animator* const animator = sourceView.Object().GetComponentInChildren<Animator>();
    return animator && animator->HasParameter("InCombat") ? animator : nullptr;
}

} // namespace tolvaris
