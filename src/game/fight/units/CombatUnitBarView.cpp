/*
 * Shows one fighter's health, name, initiative and buff icons, and measures the screen area they
 * take. Health and initiative both go through MoveBar, which sets or tweens a bar. Name and health
 * text are stored apart, since they share one label and change at different times. ShownExtent
 * gives its result relative to the bar's own point, so a layout can try the bar elsewhere without
 * moving it.
 */
#include "game/fight/units/CombatUnitBarView.h"

#include "combat/buffs/CombatBuff.h"
#include "engine/anim/Tweens.h"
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
/// A bar scaled below this has shrunk away.
constexpr float shrunk = 0.01f;

// The running tween is stopped in both cases, or it would go on to overwrite a value that was set
// at once.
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
    // The marks are rebuilt only when the interval changes, as this destroys and instantiates
    // objects.
    if (std::exchange(markedSeconds, secondsPerAttack) == secondsPerAttack)
        return;
    SceneObject& bar = sliderSpeed->Object();
    bar.DestroyChildren();
    if (secondsPerAttack > mostSecondMarks)
        return;
    // An attack every 2.5 seconds gets marks at 1 / 2.5 = 0.4 and 2 / 2.5 = 0.8 of the bar. The
    // strict comparison leaves out a mark at the very end, and an interval of 0 gives none.
    for (int second = 1; static_cast<float>(second) < secondsPerAttack; ++second) {
        const float x = static_cast<float>(second) / secondsPerAttack;
        Instantiate(secondMarkTemplate, &bar)->SetAnchors({x, 0}, {x, 1});
    }
}

void CombatUnitBarView::SetInitiative(float t, float duration) {
    MoveBar(*sliderSpeed, t, duration, Ease::Linear);
}

void CombatUnitBarView::PlaceAt(Vec2 point) {
    Object().SetPosition({point, 0});
}

std::optional<Rect> CombatUnitBarView::ShownExtent() {
    // Written as a negated "greater than" so that a NaN scale also counts as not shown.
    if (!Object().IsActiveInHierarchy() || !(Object().LocalScale().x > shrunk))
        return std::nullopt;
    Rect shown = RectOf(*this).ScreenRect();
    const auto add = [&](const Rect& part) {
        if (!part.IsEmpty())
            shown = {glm::min(shown.min, part.min), glm::max(shown.max, part.max)};
    };
    // A label is as wide as its bar; its text, only as wide as it reads.
    if (!healthLabel->ShownText().empty()) {
        RectTransform& rect = RectOf(*healthLabel);
        const Rect box = rect.ScreenRect();
        const float units = rect.Size().x;
        // PreferredWidth is compared in layout units and then converted to pixels. Text of 120 in
        // a label of 200 units that covers 100 pixels gives a half width of 0.5 * 120 * 100 / 200
        // = 30. The text is taken to be centred in its box.
        const float half = units > 0 ? 0.5f * std::min(healthLabel->PreferredWidth(), units) * box.Width() / units : 0;
        add({{box.Center().x - half, box.min.y}, {box.Center().x + half, box.max.y}});
    }
    // Icons that SetBuffContainer has sent outside this bar take no room above the fighter.
    if (buffContainer->IsWithin(Object()))
        for (const Ref<CombatBuffIconView>& icon : buffContainer->GetComponentsInChildren<CombatBuffIconView>())
            if (icon->Object().IsActiveInHierarchy())
                add(RectOf(*icon).ScreenRect());
    const Vec2 point(Object().Position());
    return Rect{shown.min - point, shown.max - point};
}

bool CombatUnitBarView::UpdateBuff(const CombatBuffBlueprint& buffBlueprint, const CombatBuffState& buffState) {
    // An endless buff runs whatever its remaining turns say.
    const bool isRunning = buffState.remainingTurns > 0 || buffBlueprint.duration == CombatBuff::endless;
    for (const Ref<CombatBuffIconView>& icon : buffContainer->GetComponentsInChildren<CombatBuffIconView>()) {
        // Icons are found by the view name that is given to them below, so buffs with the same
        // view share one icon.
        if (icon->Name() != buffBlueprint.view)
            continue;
        if (isRunning)
            icon->SetDuration(buffState.remainingTurns);
        else
            icon->Object().Destroy();
        return false;
    }

    const Template<CombatBuffIconView> iconTemplate = buffCollection->GetIconForBuff(buffBlueprint);
    // A buff without an icon reports false as well, so the caller does not announce it as new.
    if (!isRunning || !iconTemplate)
        return false;
    const Ref<CombatBuffIconView> icon = Instantiate(iconTemplate, buffContainer);
    icon->Object().SetName(buffBlueprint.view);
    icon->SetDuration(buffState.remainingTurns);
    return true;
}

void CombatUnitBarView::Hide() {
    // The bar stays for half a second, long enough to see the health run out, and then shrinks
    // until ShownExtent returns nothing.
    TweenScale(this, 0, 0.5f).SetDelay(0.5f);
}

} // namespace tolvaris
