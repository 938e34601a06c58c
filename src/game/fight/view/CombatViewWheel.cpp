/*
 * Drives the controls below the fight: the skill wheel and the spin, speed and auto buttons.
 * Everything about the spin button hangs on `spinTcs`, which is filled while PerformSelectSkill
 * waits for the local player. OnUpdate reads it each frame to move and light the button, and
 * OnSpinButtonPressed empties it and lets the selection go on.
 */
#include "core/Scheduler.h"
#include "engine/anim/Tweens.h"
#include "engine/platform/Platform.h"
#include "engine/render/Camera.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "game/fight/environment/CombatEnvironment.h"
#include "game/fight/units/CombatUnitView.h"
#include "game/fight/units/HudBarView.h"
#include "game/fight/view/CombatView.h"
#include "game/skills/SkillGridView.h"
#include "game/skills/wheel/WheelView.h"
#include "game/ui/widgets/PipBadgeView.h"

namespace tolvaris {
namespace {

const Vec2 spinButtonDrop(0, -200);
/// Between the fighters' feet and the controls, for their shadows, as a share of the screen's height.
constexpr float feetClearance = 0.03f;

} // namespace

void CombatView::OnCreated() {
    subscriptions += speedButton->clicked.ForwardTo(speedButtonPressed);
    subscriptions += autoButton->clicked.ForwardTo(autoButtonPressed);
    subscriptions += spinButton->clicked.Subscribe(this, &CombatView::OnSpinButtonPressed);

    // Unscaled, like the movement in OnUpdate, so the button pulses at the same pace whatever the
    // game's time scale.
    TweenScale(spinButtonRoot, spinButtonEmphasisAmount, spinButtonEmphasisDuration)
        .SetEase(spinButtonEmphasisEase)
        .SetLoops(Tween::endless, LoopType::Yoyo)
        .SetUnscaled();
    // The place given by the scene is the shown one, so it must be read before the button is moved
    // to its hidden place below.
    spinButtonShowPosition = spinButtonRoot->AnchoredPosition();
    spinButtonHidePosition = spinButtonShowPosition + spinButtonDrop;
    spinButtonRoot->SetAnchoredPosition(spinButtonHidePosition);
}

void CombatView::OnUpdate() {
    // The share of the remaining way covered in this frame: 0.02 s at a speed of 5 gives 0.1, so
    // 200 units shrink to 180. The button slows as it nears its goal.
    const float share = UnscaledDeltaTime() * spinButtonMoveSpeed;
    const Vec2 goal = spinTcs ? spinButtonShowPosition : spinButtonHidePosition;
    spinButtonRoot->SetAnchoredPosition(Lerp(spinButtonRoot->AnchoredPosition(), goal, share));

    const auto flicker = [&](Image& light, double rate) {
        // While a spin is awaited the target alpha swings between 0.1 and 0.7; otherwise it is 0
        // and the lights fade out.
        const double alpha = spinTcs ? 0.4 + 0.3 * std::cos(rate * Clock().UnscaledTime()) : 0;
        light.SetColor(Lerp(light.GetColor(), Color::White().WithAlpha(static_cast<float>(alpha)), share));
    };
    // Unequal rates keep the two lights from pulsing in step.
    flicker(*spinButtonEmphasisLight1, 2.123);
    flicker(*spinButtonEmphasisLight2, 3.323);

    KeepFightersAboveControls();
}

void CombatView::KeepFightersAboveControls() {
    if (!environment || !hudHealthBar || unitViews.empty())
        return;
    // Where the fighters stand, not where a blow carries them, so that the picture holds still.
    const Camera& camera = environment->GetCamera();
    // 1 is the top edge of the viewport, so fighters above the picture do not raise the result.
    float lowestFeet = 1;
    for (const Ref<CombatUnitView>& view : unitViews)
        lowestFeet = std::min(lowestFeet, camera.WorldToViewportPoint(view->Object().Position()).y);
    // The health bar tops the controls.
    const float controlsTop = RectOf(hudHealthBar->Object()).ScreenRect().max.y / GetPlatform().ScreenSize().y;
    // Taking off the current lens shift gives the feet's height as it would be without one, so a
    // shift already applied is not counted again in the next frame.
    environment->KeepClearBelow(controlsTop + feetClearance, lowestFeet - camera.LensShift());
}

Task<> CombatView::PerformSelectSkill(const SelectSkill* selectSkill) {
    const CombatUnit& unit = *selectSkill->unit;
    if (!UsesWheel(unit))
        co_return;
    label->SetPlainText(showNameLabel ? unit.config->name : "");
    co_await wheelView->InitializeForUnit(unit);
    // Only the local player's own unit waits for the button, and only with auto spin off. The
    // wheel is already set up for the unit, so the player sees it before pressing.
    if (!autoSpinEnabled && localPlayerUnitView && &localPlayerUnitView->Unit() == &unit)
        co_await spinTcs.emplace().GetTask();
    if (selectSkill->slice)
        co_await wheelView->SpinTo(*selectSkill->slice);
    if (ISkillGridView* const grid = SkillGridView(); grid && selectSkill->selectedSkill)
        grid->TriggerSkill(selectSkill->selectedSkill->config->blueprint->id);
}

// A skipped turn never waits for the button, and the wheel bumps to the slice instead of spinning
// there.
Task<> CombatView::PerformSkipSkill(const SkipSkill* skipSkill) {
    if (!UsesWheel(*skipSkill->unit))
        co_return;
    co_await wheelView->InitializeForUnit(*skipSkill->unit);
    if (skipSkill->slice)
        co_await wheelView->BumpTo(*skipSkill->slice);
}

void CombatView::OnSpinButtonPressed() {
    // The wait is taken out before it is completed, so a selection resumed by it can store a new
    // one, and a second press finds nothing.
    if (const auto wait = std::exchange(spinTcs, std::nullopt))
        wait->TrySetResult();
}

void CombatView::SetSpeed(int speed) {
    speedButtonText->SetText(fmt::format("x{}", speed));
}

void CombatView::SetAutoSpin(bool isEnabled) {
    autoImage->SetSprite(isEnabled ? autoEnabledSprite : autoDisabledSprite);
    // Set before the wait is released, so whatever resumes already sees the new mode.
    autoSpinEnabled = isEnabled;
    if (isEnabled)
        OnSpinButtonPressed();
}

void CombatView::SetAutoSpinPip(bool status) {
    autoSpinPip->SetStatus(status);
}

ISkillGridView* CombatView::SkillGridView() const {
    return wheelView->GetSkillGridView();
}

} // namespace tolvaris
