/*
 * Animates one objective's progress on the quest bar. The subscription only stores a target;
 * `OnUpdate` compares it with the progress on display and starts a sequence once no loading screen
 * covers the bar. The fill, colour and text all derive from `currentProgress`, while the count of
 * running sequences drives the pulse.
 */
#include "game/quests/bar/QuestBarItemObjectiveView.h"

#include "core/ScopeGuard.h"
#include "core/Waits.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/WidgetTweens.h"
#include "game/quests/QuestObjectiveIconView.h"
#include "game/state/quests/ActiveQuest.h"
#include "game/ui/loading/LoadingScreenPresenter.h"

namespace tolvaris {
namespace {

constexpr Color doneColor{0, 1, 0, 1};
constexpr float barSeconds = 0.5f;

} // namespace

void QuestBarItemObjectiveView::SetQuestObjective(std::shared_ptr<const ActiveQuestObjective> value) {
    objective = std::move(value);
    subscription = objective->Progress().Subscribe(this, &QuestBarItemObjectiveView::OnProgressChanged);
    icon->Show(*objective->ObjectiveBlueprint());
    // Comes last because it adopts `targetProgress` as it stands after subscribing, without
    // animation.
    Reset();
}

void QuestBarItemObjectiveView::Reset() {
    currentProgress = targetProgress;
    // A tween left from the previous objective would go on overwriting the scale and colour set
    // below.
    KillTweens(fillImage);
    fillImage->Object().SetLocalScale({ShownShare(), 1, 1});
    fillImage->SetColor(ShownColor());
    label->SetText(ShownText());
}

void QuestBarItemObjectiveView::OnUpdate() {
    if (objective && targetProgress != currentProgress && (!loadingScreen || loadingScreen->IsFullyHidden())) {
        // Set before the text and colour are taken, as both read it. It also keeps the next frame
        // from starting the same sequence again; several changes behind a loading screen become
        // one.
        currentProgress = targetProgress;
        Ignore(UpdateProgressSequence(ShownText(), ShownColor()));
    }
    UpdatePulse();
}

void QuestBarItemObjectiveView::UpdatePulse() {
    const bool isRising = updatesInSequence > 0;
    if (!isRising && updatesTimer == 0)
        return;
    const float step = DeltaTime() / updateScaleDuration;
    // Climbs to 1 while a sequence runs and falls back to 0 afterwards. With a duration of 0.2, a
    // frame of 0.05 seconds moves it by 0.25.
    updatesTimer = Clamp01(updatesTimer + (isRising ? step : -step));
    Object().SetLocalScale(1 + (updateScale - 1) * updateScaleCurve.Evaluate(updatesTimer));
}

Task<> QuestBarItemObjectiveView::UpdateProgressSequence(std::string text, Color color) {
    ++updatesInSequence;
    const ScopeGuard finish([this] { --updatesInSequence; });
    const auto shownObjective = objective;
    co_await Delay(updateLabelPreDelay);
    // During the delay the row may have been given another objective, whose display must not be
    // overwritten.
    if (IsDestroyed() || objective != shownObjective)
        co_return;
    TweenScaleX(fillImage, ShownShare(), barSeconds);
    TweenColor(fillImage, color, barSeconds);
    label->SetText(std::move(text));
    co_await Delay(updateLabelPostDelay);
}

bool QuestBarItemObjectiveView::ShowsDone() const {
    return currentProgress >= objective->GetProgressLimit();
}

std::string QuestBarItemObjectiveView::ShownText() const {
    return ShowsDone() ? "Completed" : objective->GetShortDescription();
}

Color QuestBarItemObjectiveView::ShownColor() const {
    return ShowsDone() ? doneColor : Color::White();
}

float QuestBarItemObjectiveView::ShownShare() const {
    // Answers before the division, so a limit of 0 with progress 0 gives a full bar. Progress 3 of
    // 10 gives 0.3, and -1 is clamped to 0.
    if (ShowsDone())
        return 1;
    return Clamp01(static_cast<float>(currentProgress) / static_cast<float>(objective->GetProgressLimit()));
}

} // namespace tolvaris
