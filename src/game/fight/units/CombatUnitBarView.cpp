#include "game/fight/units/CombatUnitBarView.h"

#include "combat/buffs/CombatBuff.h"
#include "engine/anim/Tweens.h"
#include "engine/render/Camera.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/WidgetTweens.h"
#include "game/skills/buffs/CombatBuffIconView.h"
#include "game/skills/buffs/CombatBuffVFXViewCollection.h"

#include <fmt/format.h>

namespace tolvaris {
namespace {

/// More marks than this would hide the bar.
constexpr int mostSecondMarks = 12;
/// Room between a bar and the side of the screen, so that it never looks cut off.
constexpr float sideGap = 14;

void MoveBar(ProgressBar& bar, float value, float duration, Ease ease) {
    KillTweens(bar);
    if (duration == 0)
        bar.SetValue(value);
    else
        TweenBar(&bar, value, duration).SetEase(ease);
}

} // namespace

void CombatUnitBarView::Initialize(std::shared_ptr<const CombatBuffVFXViewCollection> collection) {
    buffCollection = std::move(collection);
}

void CombatUnitBarView::KeepBodyInSight() {
    if (body)
        body->SetRequired(true);
}

void CombatUnitBarView::SetHealth(int health, int maxHealth, float duration) {
    MoveBar(*sliderHealth, HealthShare(health, maxHealth), duration, Ease::OutQuad);
    healthText = fmt::format("{} / {}", health, maxHealth);
    ShowHealthText();
}

void CombatUnitBarView::SetName(const std::string& name) {
    if (name.empty())
        return;
    unitName = name;
    ShowHealthText();
}

void CombatUnitBarView::ShowHealthText() {
    healthLabel->SetText(unitName.empty() ? healthText : unitName + "\n" + healthText);
}

void CombatUnitBarView::SetAttackSpeedInSeconds(float secondsPerAttack) {
    if (std::exchange(markedSeconds, secondsPerAttack) == secondsPerAttack)
        return;
    SceneObject& bar = sliderSpeed->Object();
    bar.DestroyChildren();
    if (secondsPerAttack > mostSecondMarks)
        return;
    for (int second = 1; static_cast<float>(second) < secondsPerAttack; ++second) {
        const float x = static_cast<float>(second) / secondsPerAttack;
        Instantiate(secondMarkTemplate, &bar)->SetAnchors({x, 0}, {x, 1});
    }
}

void CombatUnitBarView::SetInitiative(float t, float duration) {
    MoveBar(*sliderSpeed, t, duration, Ease::Linear);
}

void CombatUnitBarView::SetWorldPosition(Vec3 position) {
    const Camera* const camera = Camera::Main(Scenes());
    if (!camera)
        return;
    const Vec3 point = camera->WorldToScreenPoint(position);
    const float margin = (RectOf(*this).SizeDelta().x / 2 + sideGap) * Object().WorldScale().x;
    Object().SetPosition({std::max(margin, std::min(point.x, camera->PixelSize().x - margin)), point.y, 0});
}

bool CombatUnitBarView::UpdateBuff(const CombatBuffBlueprint& buffBlueprint, const CombatBuffState& buffState) {
    const bool isRunning = buffState.remainingTurns > 0 || buffBlueprint.duration == CombatBuff::endless;
    for (const Ref<CombatBuffIconView>& icon : buffContainer->GetComponentsInChildren<CombatBuffIconView>()) {
        if (icon->Name() != buffBlueprint.view)
            continue;
        if (isRunning)
            icon->SetDuration(buffState.remainingTurns);
        else
            icon->Object().Destroy();
        return false;
    }

    const Template<CombatBuffIconView> iconTemplate = buffCollection->GetIconForBuff(buffBlueprint);
    if (!isRunning || !iconTemplate)
        return false;
    const Ref<CombatBuffIconView> icon = Instantiate(iconTemplate, buffContainer);
    icon->Object().SetName(buffBlueprint.view);
    icon->SetDuration(buffState.remainingTurns);
    return true;
}

void CombatUnitBarView::Hide() {
    TweenScale(this, 0, 0.5f).SetDelay(0.5f);
}

} // namespace tolvaris
