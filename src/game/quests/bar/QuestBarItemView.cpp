/*
 * Drives one quest's entry on the bar, from its objectives through the switch to the return
 * objective to its removal. `SetQuest` fills the rows and subscribes to progress; a change that
 * leaves only the hand-in starts a delayed switch to a single return row. `showingReturnObjective`
 * marks that switch as pending or done. The completion highlights run as endless loops, each tied
 * to a slot in `sequences`, and end when the slots are emptied.
 */
#include "game/quests/bar/QuestBarItemView.h"

#include "core/Waits.h"
#include "domain/blueprints/QuestBlueprints.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Label.h"
#include "engine/ui/WidgetTweens.h"
#include "game/quests/ReturnObjective.h"
#include "game/quests/bar/QuestBarItemObjectiveView.h"
#include "game/state/quests/ActiveQuest.h"

namespace tolvaris {
namespace {

/// Long enough to read the last "Completed".
constexpr double returnObjectiveDelay = 3.5;
constexpr float highlightPause = 1.5f;

} // namespace

void QuestBarItemView::OnLoaded() {
    subscriptions += button->clicked.Subscribe([this] { clicked.Raise(quest); });
    subscriptions += locateButton->clicked.Subscribe([this] { locateClicked.Raise(quest); });
    // Kept as the colour that `ResetQuestCompleted` restores, so it must be read before a
    // highlight changes it.
    startColor = title->GetColor();
}

void QuestBarItemView::Initialize(const IBlueprintProvider& provider,
                                  const Ref<LoadingScreenPresenter>& loadingScreen) {
    blueprintProvider = &provider;
    for (const auto& row : objectives)
        row->SetLoadingScreen(loadingScreen);
}

void QuestBarItemView::SetQuest(ActiveQuestPtr value) {
    quest = std::move(value);
    title->SetText(quest->Blueprint()->name);

    showingReturnObjective = AwaitsReturn(*quest);
    if (showingReturnObjective) {
        SetReturnQuestObjective();
    } else {
        for (std::size_t i = 0; i < objectives.size(); ++i) {
            const bool isUsed = i < quest->Progress().size();
            objectives[i]->SetActive(isUsed);
            if (isUsed)
                objectives[i]->SetQuestObjective(quest->Progress()[i]);
        }
    }

    // Drops the previous quest's subscriptions, whose changes would otherwise still reach this
    // entry.
    subs.Clear();
    for (const auto& objective : quest->Progress())
        subs += objective->Progress().Changed().Subscribe(this, &QuestBarItemView::OnQuestObjectiveChanged);
    ResetQuestCompleted();
}

void QuestBarItemView::SetLocateButtonVisible(bool visible) {
    locateButton->SetActive(visible);
}

void QuestBarItemView::OnQuestObjectiveChanged() {
    if (!showingReturnObjective && AwaitsReturn(*quest))
        Ignore(UpdateToReturnObjective());
}

Task<> QuestBarItemView::UpdateToReturnObjective() {
    // Set before the wait, so further progress during it does not start a second switch. If the
    // quest no longer awaits its return afterwards, the flag falls back to false and a later
    // change can try again.
    showingReturnObjective = true;
    co_await Delay(returnObjectiveDelay);
    // The server may have refused the progress meanwhile.
    showingReturnObjective = !IsDestroyed() && AwaitsReturn(*quest);
    if (!showingReturnObjective)
        co_return;
    SetReturnQuestObjective();
    // `SetQuestObjective` shows its state without animation. A target of -1 differs from an
    // ordinary progress, so the row's next update plays the pulse, with the bar clamped to empty.
    At(objectives, 0)->OnProgressChanged(-1);
}

// Needs the provider from `Initialize`. The first row is reused, and the others are switched off.
void QuestBarItemView::SetReturnQuestObjective() {
    for (const auto& row : objectives)
        row->SetActive(row == objectives.front());
    At(objectives, 0)
        ->SetQuestObjective(std::make_shared<ActiveQuestObjective>(
            *blueprintProvider, MakeReturnObjective(*quest->Blueprint(), *blueprintProvider)));
}

void QuestBarItemView::SetWaiting(bool waiting) {
    button->Object().GetOrAddComponent<CanvasGroup>().SetInteractable(!waiting);
}

void QuestBarItemView::Destroy(bool instant) {
    // Progress that arrives while the entry slides out must not start a switch to the return
    // objective.
    subs.Clear();
    if (instant)
        Object().Destroy();
    else
        Ignore(DestroyOverTime());
}

Task<> QuestBarItemView::DestroyOverTime() {
    std::vector<Task<>> tweens;
    for (const Ref<SceneObject>& child : children) {
        const float x = child->LocalPosition().x + destroyMoveAmount;
        tweens.push_back(TweenLocalMoveX(child, x, destroyDuration).SetEase(destroyMoveEase));
        // Shrunk, its lines would pass through sizes nobody can read; faded, they stay whole as they go.
        CanvasGroup& group = child->GetOrAddComponent<CanvasGroup>();
        // Keeps the entry from being clicked while it moves away.
        group.SetInteractable(false);
        tweens.push_back(TweenFade(&group, 0, destroyDuration).SetEase(destroyFadeEase));
    }
    // The children's tweens run together, and the object is destroyed only after the last has
    // ended.
    co_await WhenAll(tweens);
    Object().Destroy();
}

void QuestBarItemView::SetQuestCompleted() {
    ResetQuestCompleted();
    // The rounds are called again long after this method has returned, so they capture this helper
    // by copy; a reference would dangle.
    const auto afterPause = [this] { return TweenSequence(this).AppendInterval(highlightPause); };
    Highlight(
        [=, this] { return afterPause().Append(ShakeRotation(title, 0.7f, {.strength = 10, .axes = {0, 0, 1}})); });
    Highlight([=, this] { return afterPause().Append(ShakeScale(title, 0.7f, {.strength = 0.2f})); });
    // Each round here lasts 1.5 + 0.35 + 0.35 = 2.2 seconds. The scaling below has no pause and
    // repeats every 2 seconds.
    Highlight([=, this] {
        return afterPause()
            .Append(TweenColor(title, Color::White(), 0.35f))
            .Append(TweenColor(title, startColor, 0.35f));
    });
    Highlight([this] {
        return TweenSequence(this)
            .Append(TweenScale(this, 1.1f, 1).SetEase(Ease::InOutCubic))
            .Append(TweenScale(this, 1, 1).SetEase(Ease::InOutCubic));
    });
}

void QuestBarItemView::Highlight(std::function<Tween()> round) {
    // The slot is passed on as an index, because adding further highlights can move the vector's
    // elements.
    sequences.emplace_back();
    Ignore(Repeat(sequences.size() - 1, std::move(round)));
}

Task<> QuestBarItemView::Repeat(std::size_t slot, std::function<Tween()> round) {
    // A slot that another round plays in has been handed to a later highlight.
    while (slot < sequences.size() && !sequences[slot].IsPlaying()) {
        const Tween playing = sequences[slot] = round();
        // A false result ends the loop instead of starting another round.
        if (!co_await playing)
            break;
    }
}

void QuestBarItemView::ResetQuestCompleted() {
    // The member is emptied before the kills, so a loop that resumes finds its slot gone and
    // stops. The title and scale are restored only then, when no tween of these can write over
    // them.
    for (const Tween& sequence : std::exchange(sequences, {}))
        sequence.Kill();
    title->Object().SetLocalEulerAngles(Vec3(0));
    title->Object().SetLocalScale(1);
    title->SetColor(startColor);
    Object().SetLocalScale(1);
}

// Unlike `ResetQuestCompleted`, it neither calls `Kill` nor restores the title. A loop whose slot
// is gone starts no further round.
void QuestBarItemView::ResetTweens() {
    sequences.clear();
}

} // namespace tolvaris
