/*
 * Passes the button's clicks and holds on with the icon or its skill, and plays the activation
 * effect. The effect moves one number, `highlight`, from which SetHighlight derives both border
 * colour and size.
 */
#include "game/skills/SkillIconView.h"

#include "engine/anim/Tweens.h"
#include "engine/ui/Image.h"
#include "game/ui/widgets/HoldButton.h"
#include "game/ui/widgets/PipBadgeView.h"

namespace tolvaris {
namespace {

// Fading in, holding and fading out add up to 0.3 + 1 + 0.3 = 1.6.
constexpr float activationFade = 0.3f;
constexpr float activationHold = 1;
constexpr float activationScale = 1.1f;

} // namespace

void SkillIconView::OnLoaded() {
    subscriptions += button->clicked.Subscribe([this] { clicked.Raise(this); });
    subscriptions += button->holdStarted.Subscribe([this] {
        if (Blueprint())
            holdStarted.Raise(Blueprint());
    });
    subscriptions += button->holdEnded.Subscribe([this] {
        if (Blueprint())
            holdEnded.Raise(Blueprint());
    });
}

void SkillIconView::TriggerActivationEffect() {
    // A share is tweened, not the colour: the icon may be given another skill before the effect ends.
    const auto fadeTo = [this](float to) {
        return TweenValue(
            this, {this, "highlight"}, [this] { return highlight; }, [this](float value) { SetHighlight(value); }, to,
            activationFade);
    };
    TweenSequence(this).Append(fadeTo(1)).AppendInterval(activationHold).Append(fadeTo(0));
}

void SkillIconView::SetHighlight(float amount) {
    highlight = amount;
    // Starts from the border colour of the skill shown now. At 0.5 the border is halfway to white
    // and the scale is 1.05, and at 0 both are back to normal.
    border->SetColor(LerpUnclamped(Parameters().borderColor, Color::White(), amount));
    Object().SetLocalScale(LerpUnclamped(1.0f, activationScale, amount));
}

} // namespace tolvaris
