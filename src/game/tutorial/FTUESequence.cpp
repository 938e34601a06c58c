/*
 * Runs one tutorial and remembers in the preferences that it was done. Initialize drops a sequence
 * that is saved or already done, and must come before RunSequence, which uses the analytics it
 * stores. FTUEManager then polls ShouldBeTriggered and awaits RunSequence. Step puts up the
 * highlight and waits frame by frame, and leaves by an exception when its target stays out of
 * reach.
 */
#include "game/tutorial/FTUESequence.h"

#include "core/Errors.h"
#include "core/Log.h"
#include "core/Waits.h"
#include "engine/platform/Platform.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/UiSystem.h"
#include "game/state/analytics/IAnalyticsManager.h"
#include "game/ui/popups/IPopupManager.h"

namespace tolvaris {
namespace {

/// Real seconds for which a target may be out of reach: popups grow, screens change and covers lift meanwhile.
constexpr float longestOutOfReach = 1.5f;

// Derives from std::exception, so RunSequence must catch it before the general handler, which
// would let the sequence be saved as done.
struct EndedEarly : std::exception {};

void ScrollIntoView(SceneObject& target) {
    if (ScrollView* const list = target.GetComponentInParent<ScrollView>())
        list->ScrollIntoView(RectOf(target));
}

/// Whether a tap on the target's middle would reach it and do something.
bool CanBePressed(SceneObject& target) {
    if (target.IsDestroyed() || !target.IsActiveInHierarchy())
        return false;
    const SceneObject* const hit = target.Scenes().System<UiSystem>().HitTest(RectOf(target).ScreenRect().Center());
    if (!hit || !hit->IsWithin(target))
        return false;
    const Control* const control = hit->GetComponentInParent<Control>();
    // A target with no control around it counts as pressable once the hit test lands on it.
    return !control || control->AcceptsInput();
}

} // namespace

bool FTUESequence::Initialize(IAnalyticsManager& analytics) {
    analyticsManager = &analytics;
    if (GetPlatform().GetPreferences().GetInt(names.preferenceKey, 0) == 1)
        return false;
    if (IsAlreadyDone()) {
        // Saved at once, so that the next start stops at the preference above.
        SaveAsDone();
        return false;
    }
    Prepare();
    return true;
}

bool FTUESequence::ShouldBeTriggered() const {
    return !isRunning && context && context->popupManager.Count() == 0 && IsIn(SceneName::World) && IsDue();
}

Task<> FTUESequence::RunSequence() {
    analyticsManager->TrackFunnelEvent(fmt::format("{}_start", names.funnelEvent));
    isRunning = true;
    try {
        co_await RunSteps();
    } catch (const EndedEarly&) {
        // Nothing is saved here, so a later session may offer the tutorial again; isRunning stays
        // true, which rules out this one.
        context->ftueManager.HideBlocker();
        co_return;
    } catch (const std::exception&) {
        Log::Exception();
    }
    // Also reached after a logged failure: a tutorial that broke is saved as done rather than
    // repeated.
    context->ftueManager.HideBlocker();
    SaveAsDone();
    analyticsManager->TrackFunnelEvent(fmt::format("{}_done", names.funnelEvent));
}

Task<> FTUESequence::Step(Ref<SceneObject> target, Hint hint, Condition isDone) {
    ScrollIntoView(*target);
    context->ftueManager.ShowBlocker(hint.title, hint.message, icon, RectOf(*target), hint.placement,
                                     hint.padding.value_or(padding), hint.overrideY);
    // Only an unbroken stretch counts: 1.0 s out of reach, then one pressable frame, starts again
    // from 0.
    for (float outOfReach = 0; outOfReach <= longestOutOfReach;) {
        co_await NextFrame();
        // Asked before the reach, since the tap that completes a step may also remove its target.
        if (isDone())
            co_return;
        if (CanBePressed(*target)) {
            outOfReach = 0;
        } else {
            outOfReach += UnscaledDeltaTime();
            ScrollIntoView(*target);
        }
    }
    EndEarly();
}

void FTUESequence::EndEarly() {
    throw EndedEarly();
}

Ref<SceneObject> FTUESequence::Named(std::string_view name) const {
    return Require(Scenes().FindObject(name), name);
}

FTUESequence::Condition FTUESequence::PopupCountIs(int count) const {
    return [this, count] { return context->popupManager.Count() == count; };
}

void FTUESequence::ThrowMissing(std::string_view what) {
    throw InvalidOperationError(fmt::format("The tutorial cannot find {}.", what));
}

void FTUESequence::SaveAsDone() {
    Preferences& preferences = GetPlatform().GetPreferences();
    preferences.SetInt(names.preferenceKey, 1);
    preferences.Save();
}

} // namespace tolvaris
