/*
 * Plays back one fighter's part in a fight through its model, bars and labels. Initialize ties the
 * view to a unit and a slot and builds the model. Methods such as TakeDamage and AdvanceTime then
 * change localState, show the change and return a Task to wait for, while ResetState brings
 * localState back in line with the unit. For the layout of the bars, PlateUnder reports where the
 * fighter is drawn, and PlaceBar then applies the chosen place with the shift that PlateUnder
 * stored.
 */
#include "game/fight/units/CombatUnitView.h"

#include "combat/CombatContext.h"
#include "combat/operations/TurnOperations.h"
#include "core/Arithmetic.h"
#include "core/Log.h"
#include "core/Random.h"
#include "core/ScopeGuard.h"
#include "core/Waits.h"
#include "domain/stats/IStatsCalculator.h"
#include "engine/anim/Animator.h"
#include "engine/anim/Tweens.h"
#include "engine/platform/Rects.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Renderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/text/RichText.h"
#include "game/art/MeshOnScreen.h"
#include "game/art/objects/IWorldObjectViewManager.h"
#include "game/fight/effects/OngoingBuffEffect.h"
#include "game/fight/environment/CombatUnitSlot.h"
#include "game/fight/labels/ICombatEffectLabels.h"
#include "game/fight/units/CombatUnitBarView.h"
#include "game/fight/units/HudBarView.h"

namespace tolvaris {
namespace {

constexpr float secondsPerStep = 0.0005f;
constexpr float healthBarSeconds = 0.5f;
/// Longer than a stance's sway: the bar keeps to what was drawn over as long, at the start of a spell at rest.
constexpr float swaySeconds = 1.5f;
/// How long a number or a text holds up the playback.
constexpr double labelPause = 0.1;

Color ColorOf(CombatBuffType type) {
    switch (type) {
    case CombatBuffType::Positive: return {0, 1, 0};
    case CombatBuffType::Negative: return {1, 0, 0};
    default: return Color::White();
    }
}

} // namespace

bool UsesWheel(const CombatUnit& unit) {
    return unit.config->skillSelectionType == CombatSkillSelectionType::Wheel;
}

int CountWheelUnits(const CombatContext& context) {
    return static_cast<int>(std::ranges::count_if(context.state.units, UsesWheel));
}

void CombatUnitView::Initialize(std::shared_ptr<const CombatContext> fight, const CombatUnit& fighter,
                                const CombatUnitSlot& slot, IWorldObjectViewManager& worldObjectViewManager,
                                Ref<ICombatEffectLabels> labels, Ref<CombatUnitBarView> bar) {
    context = std::move(fight);
    // Only the address is kept, so the fighter must outlive this view.
    unit = &fighter;
    combatEffectLabels = std::move(labels);
    ui = std::move(bar);
    Object().SetPosition(slot.Object().Position());
    Object().SetRotation(slot.Object().Rotation());

    // Copied before ResetState, whose comparison would otherwise report a health mismatch on a
    // fresh view.
    localState = unit->state;
    ResetState();
    CreateVisual(worldObjectViewManager);
    // Names serve to tell several wheel users apart, so a lone one gets none. The name is escaped
    // because the label reads rich text, and markup inside it would take effect.
    if (ui && UsesWheel(*unit) && CountWheelUnits(*context) > 1) {
        const char* const color = unit->config->team == CombatTeam::TeamOne ? "B1C5FF" : "FFC9C9";
        ui->SetName(fmt::format("<color=#{}>{}</color>", color, EscapeRichText(unit->config->name)));
    }
}

void CombatUnitView::CreateVisual(IWorldObjectViewManager& worldObjectViewManager) {
    const CombatUnitConfig& config = *unit->config;
    visual = config.view == "hero" && config.heroProfile
                 ? worldObjectViewManager.CreateHeroCombatView(*config.heroProfile, *itemVisualsCollection)
                 : worldObjectViewManager.CreateCombatView(config.view);
    SceneObject& model = visual->Object();
    // The model is parented first and its local pose cleared afterwards, so that it stands exactly
    // on visualRoot.
    model.SetParent(visualRoot);
    model.SetLayerRecursively(visualRoot->Layer());
    model.SetLocalPosition(Vec3(0));
    model.SetLocalEulerAngles(Vec3(0));

    // The original materials are recorded here, before any flash, so Flash can always put back the
    // right ones.
    for (const Ref<Renderer>& renderer : model.GetComponentsInChildren<Renderer>())
        renderers.push_back({renderer, renderer->GetMaterial()});
    animator = model.GetComponentInChildren<Animator>();
    if (animator && animator->HasParameter("InCombat"))
        animator->SetBool("InCombat", true);
}

// localState is the playback's own running copy, which the shown events change step by step. A
// difference in health means that those events did not add up to the unit's real state. It is
// logged, and the copy is then overwritten so that the error does not carry on.
void CombatUnitView::ResetState() {
    if (localState.health != unit->state.health) {
        Log::Error("Health mismatch for {} {}, Health {} should be {}", unit->config->name, unit->id, localState.health,
                   unit->state.health);
    }
    localState = unit->state;
    labelsThisTurn = 0;

    if (ui) {
        // A duration of 0 also stops bar tweens that are still running from earlier events.
        ui->SetInitiative(GetInitiativeAmount(), 0);
        ui->SetHealth(localState.health, MaxHealth(), 0);
        ui->SetAttackSpeedInSeconds(static_cast<float>(
            context->statsCalculator.GetDisplayWeaponSecondsPerAttack(localState.evaluatedStats, unit->config->level)));
    }
    if (hudBarView) {
        hudBarView->SetText(fmt::format("{} / {}", localState.health, MaxHealth()));
        hudBarView->SetFillAmount(GetHealthAmount(), healthBarSeconds);
    }
}

float CombatUnitView::GetHealthAmount() const {
    return HealthShare(localState.health, MaxHealth());
}

float CombatUnitView::GetInitiativeAmount() const {
    return static_cast<float>(localState.initiative) / CombatUnitState::fullInitiative;
}

void CombatUnitView::ConfigureBuffs() {
    for (const std::shared_ptr<CombatBuff>& buff : unit->buffs)
        ConfigureSpecificBuff(*buff->config.blueprint, buff->state);
}

void CombatUnitView::ConfigureSpecificBuff(const CombatBuffBlueprint& buffBlueprint, const CombatBuffState& buffState) {
    // UpdateBuff is true only for a newly made icon, so a buff that merely ticks or ends is not
    // announced again.
    if (!ui || !ui->UpdateBuff(buffBlueprint, buffState))
        return;
    // Each further label since the last reset starts one unit lower: the third stands two units
    // below the first.
    const Vec3 position = LabelPosition() - Axis::up * static_cast<float>(labelsThisTurn++);
    combatEffectLabels->ShowInfoText(position, buffBlueprint.name, ColorOf(buffBlueprint.type));
}

Task<> CombatUnitView::AdvanceTime(int steps, int initiative) {
    localState.initiative = initiative;
    // At 0.0005 seconds a step, 1000 steps take half a second. The marker noRateSteps is no real
    // length of time, so the bar then jumps and the returned task is empty. The name is qualified
    // because this method hides the namespace's AdvanceTime.
    const bool takesTime = steps > 0 && steps != tolvaris::AdvanceTime::noRateSteps;
    const float seconds = takesTime ? static_cast<float>(steps) * secondsPerStep : 0;
    if (ui)
        ui->SetInitiative(GetInitiativeAmount(), seconds);
    return takesTime ? Delay(seconds) : Task<>();
}

Task<> CombatUnitView::UpdateInitiative(int initiative) {
    localState.initiative = initiative;
    if (ui)
        ui->SetInitiative(GetInitiativeAmount(), 0.25f);
    // Slightly longer than the bar's 0.25 seconds, so that the new value rests for a moment before
    // the playback goes on.
    return Delay(0.35);
}

Task<> CombatUnitView::ShowText(const std::string& text, Color color) {
    combatEffectLabels->ShowInfoText(LabelPosition(), text, color);
    return Delay(labelPause);
}

Task<> CombatUnitView::TakeDamage(int damage, bool criticalHit, int blockedAmount) {
    // Negative damage heals: 40 health and -15 damage give 55. Damage of 45 against 30 health
    // gives -15, which is logged as it is but stored as 0.
    const int remaining = WrapSub(localState.health, damage);
    Log::Info("{} {} TakeDamage {}, Hp: {} -> {}", unit->config->name, unit->id, damage, localState.health, remaining);
    localState.health = std::max(remaining, 0);
    // The flash runs on by itself, so the playback waits for the short label pause and not for the
    // flash.
    if (damage > 0)
        Ignore(Flash());

    combatEffectLabels->ShowDamageNumber(LabelPosition(), damage, criticalHit, blockedAmount);
    if (ui)
        ui->SetHealth(localState.health, MaxHealth(), healthBarSeconds);
    if (hudBarView)
        hudBarView->SetFillAmount(GetHealthAmount(), healthBarSeconds);

    // A fatal hit skips the hit reaction and the shake, which would compete with the death
    // animation for the same model.
    if (localState.health == 0) {
        Die();
    } else if (damage > 0) {
        Trigger("Take Damage");
        ShakePosition(visualRoot, 0.4f, {.strength = 0.3f, .vibrato = 10, .randomness = 90});
    }
    return Delay(labelPause);
}

void CombatUnitView::Die() {
    if (animator) {
        animator->SetTrigger("Die");
    } else {
        // Without an animator, the figure tumbles by random angles and shrinks away instead.
        TweenRotate(visualRoot, {Random::Range(50, 120), Random::Range(-180, 180), Random::Range(-270, 270)}, 0.5f);
        TweenScale(visualRoot, 0, 2.5f).SetEase(Ease::InCubic);
    }
    for (const Ref<OngoingBuffEffect>& effect : visualRoot->GetComponentsInChildren<OngoingBuffEffect>())
        effect->ForceStop();
    if (ui)
        ui->Hide();
}

// One coroutine at a time owns the materials. A hit during a flash only adds 0.3 of flashDuration
// to it, so two more hits in the first delay lengthen the flash by 0.6 of its length. The scoped
// flag stays set until the coroutine has restored the materials.
Task<> CombatUnitView::Flash() {
    if (isFlashing) {
        extraDuration += 0.3f * flashDuration;
        co_return;
    }
    const auto flashing = ScopedFlag(isFlashing);
    extraDuration = 0;
    for (const FlashingPart& part : renderers)
        part.renderer->SetMaterial(flashMaterial);
    co_await DelayUnscaled(flashDuration);
    if (extraDuration > 0)
        co_await DelayUnscaled(extraDuration);
    for (const FlashingPart& part : renderers)
        part.renderer->SetMaterial(part.originalMaterial);
}

Task<> CombatUnitView::Empower() {
    Trigger("RangedAttack");
    co_await Delay(0.25);
    // A trigger that no transition has used by now is cleared, so that it cannot start the attack
    // later.
    if (animator)
        animator->ResetTrigger("RangedAttack");
    co_await Delay(0.25);
}

void CombatUnitView::Trigger(std::string_view name) {
    if (animator)
        animator->SetTrigger(name);
}

Vec3 CombatUnitView::LabelPosition() const {
    // Measured from the slot and not from the moving model, so labels keep their place during a
    // lunge or a shake. The visual must exist by then.
    return Object().Position() + Axis::up * visual->Height();
}

// Describes the fighter for the layout as if it stood at its slot, even while an action carries
// the body elsewhere. Everything measured is stored relative to the point over the body's head and
// moved to the slot's point at the end.
std::optional<FighterPlate> CombatUnitView::PlateUnder(const Camera& camera) {
    if (!visual || !ui)
        return std::nullopt;
    const std::optional<Rect> extent = ui->ShownExtent();
    const Vec3 overHead = Axis::up * visual->Height();
    const Vec3 atSlot = camera.WorldToScreenPoint(Object().Position() + overHead);
    const Vec3 now = camera.WorldToScreenPoint(visual->Object().Position() + overHead);
    // A depth of 0 or less lies behind the camera, where a projected point has no useful place on
    // the screen.
    if (!extent || atSlot.z <= 0 || now.z <= 0)
        return std::nullopt;
    // With the slot's point at x = 300 and the body's at 340, the bar is later shifted by 40 and
    // so follows the body without a new layout.
    barShift = Vec2(now) - Vec2(atSlot);

    const CameraPose pose{camera.PixelSize(), camera.Object().Position(), camera.Object().Rotation(),
                          camera.FieldOfView()};
    // A changed camera alters the size and shape of the drawn figure, so the old measure no longer
    // holds.
    if (std::exchange(measuredUnder, pose) != pose)
        drawnAtRest.reset();
    const bool alive = localState.health > 0;
    const bool atRest = alive && IsAtHome(*visualRoot) && (!animator || animator->ShowsStanceAlone());
    const bool starts = atRest && restingFor == 0;
    restingFor = atRest ? restingFor + DeltaTime() : 0;
    // A stance may hold a joint where the last action left it, so each spell at rest is measured afresh; early in
    // one, the stance's sway widens what was measured, so that the bar does not bob with it. Measuring costs, so it
    // stops once the sway has been seen, and waits for rest while there is a measure to keep to.
    const bool measures = atRest ? restingFor <= swaySeconds || !drawnAtRest : alive && !drawnAtRest;
    if (measures) {
        if (const std::optional<Rect> drawn = FigureOnScreen(visual->Object(), camera)) {
            // With the body's point at x = 340, a left edge at 310 is stored as -30. For a slot at
            // 300 it becomes 270 below.
            const Rect seen{drawn->min - Vec2(now), drawn->max - Vec2(now)};
            // A figure in action is kept apart, so that a swung weapon does not widen the measure
            // taken at rest.
            if (!atRest)
                drawnNow = seen;
            else if (starts || !drawnAtRest)
                drawnAtRest = seen;
            else
                drawnAtRest = Union(*drawnAtRest, seen);
        }
    }
    // In whole pixels, so that what has not changed gives the same layout, which need not be made again.
    const auto whole = [](const Rect& rect) { return Rect{glm::floor(rect.min), glm::ceil(rect.max)}; };
    // The measure at rest comes first, and the one from an action stands in until there is one.
    const Rect drawn = drawnAtRest.value_or(drawnNow.value_or(Rect{}));
    return FighterPlate{.centerX = std::round(atSlot.x),
                        .drawn = whole({drawn.min + Vec2(atSlot), drawn.max + Vec2(atSlot)}),
                        .extent = whole(*extent),
                        .standing = alive};
}

bool CombatUnitView::IsAtHome(const SceneObject& root) {
    // The absolute value is needed because a quaternion and its negative describe the same
    // rotation. Position and rotation have a small tolerance, while the scale must be exactly 1.
    return glm::length(root.LocalPosition()) < 1e-4f && root.LocalScale() == Vec3(1) &&
           std::abs(glm::dot(root.LocalRotation(), Quat(1, 0, 0, 0))) > 1 - 1e-6f;
}

void CombatUnitView::PlaceBar(Vec2 place) {
    // The place is meant for the fighter at its slot. PlateUnder must have run before, since it
    // sets the shift to where the body is now.
    if (ui)
        ui->PlaceAt(place + barShift);
}

// Joins the screen rectangles of the model's visible meshes. Sprites are left out, although the
// search for mesh renderers returns them too. With nothing drawn the result is empty, and
// PlateUnder keeps its earlier measure.
std::optional<Rect> FigureOnScreen(const SceneObject& model, const Camera& camera) {
    std::optional<Rect> figure;
    for (const Ref<MeshRenderer>& renderer : model.GetComponentsInChildren<MeshRenderer>()) {
        if (!renderer->IsEnabled() || !renderer->Object().IsActiveInHierarchy() ||
            dynamic_cast<const SpriteRenderer*>(renderer.Get()))
            continue;
        if (const std::optional<Rect> own = StandingMeshOnScreen(*renderer, camera))
            figure = figure ? Union(*figure, *own) : *own;
    }
    return figure;
}

} // namespace tolvaris
