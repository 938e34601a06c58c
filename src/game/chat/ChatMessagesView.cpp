/*
 * Shows the chat log either as an expanded window with an input or as a collapsed preview of the
 * newest messages that fades out. New messages pass through `RefreshChat`, which builds `logText`
 * and `newestLine`, and `ShowLines` puts one of them in the label. Every update then handles the
 * keyboard, eases `messagePreviewCurrent` (0 is open, 1 is closed) and fits the mask, log and
 * backing to it. The window's position is shared by the expanded state, the resting place, the
 * keyboard and the `descent` tween, so code that moves it must check the others first.
 */
#include "game/chat/ChatMessagesView.h"

#include "core/Log.h"
#include "core/Waits.h"
#include "engine/platform/DeviceBridge.h"
#include "engine/platform/Platform.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/WidgetTweens.h"
#include "engine/ui/Widgets.h"
#include "game/chat/ChatText.h"
#include "game/state/social/IHeroPublicProfileProvider.h"

#include <ranges>

namespace tolvaris {
namespace {

constexpr double previewSeconds = 8;
constexpr float previewSpeed = 5;

} // namespace

void ChatMessagesView::OnLoaded() {
    subscriptions += input->valueChanged.Subscribe(this, &ChatMessagesView::OnInputChanged);
    subscriptions += input->submitted.Subscribe(this, &ChatMessagesView::Submit);
    subscriptions += input->editingEnded.Subscribe(this, &ChatMessagesView::OnEditingEnded);
    subscriptions += toggleChatModeButton->clicked.ForwardTo(chatModeToggleClicked);
    // Saved before anything calls `UpdatePreview`, which overwrites both. The expanded log gets
    // these values back.
    logMargin = RectOf(*log).Margin();
    logEdgeFade = log->EdgeFade();
    SetVisible(false);
    SetExpanded(false);
}

// Works on a copy, so the line feeds can be stripped: "hi\n" is submitted as "hi".
void ChatMessagesView::OnInputChanged(std::string text) {
    // Some on-screen keyboards type a line feed instead of submitting.
    if (std::erase(text, '\n') > 0)
        Submit(text);
}

// Listeners get the text before the input is cleared. If clearing raises `valueChanged`, the empty
// text holds no line feed and is not submitted again.
void ChatMessagesView::Submit(const std::string& text) {
    submit.Raise(text);
    input->SetText({});
}

void ChatMessagesView::OnEditingEnded(const std::string& text) {
    cancel.Raise(text);
    input->SetText({});
}

void ChatMessagesView::SetVisible(bool isVisible) {
    root->SetActive(isVisible);
    if (isVisible)
        log->ScrollToEnd();
}

// Does nothing when the state stays the same. `isExpanded` has its new value before the calls
// below, which all read it.
void ChatMessagesView::SetExpanded(bool expanded) {
    if (std::exchange(isExpanded, expanded) == expanded)
        return;
    UpdateMask();
    input->SetActive(expanded);
    backgroundImage->SetActive(expanded);
    RectOf(*textLabel).SetTakesTaps(expanded);
    // If this changes the label's width, `PlanPreview` notices at the next update and counts the
    // lines anew.
    RectOf(*textLabel).SetMargin({.right = expanded ? 0 : previewInset});
    // While the keyboard is up, `StayAboveKeyboard` owns the position, and the window comes to
    // rest when the keyboard goes.
    if (!wasKeyboardShown) {
        descent.Kill();
        root->SetAnchoredPosition(RestingPosition());
    }
    ShowLines();
    log->ScrollToEnd();
}

void ChatMessagesView::SetChatMode(ChatMode chatMode) {
    nearbyChatIcon->SetActive(chatMode == ChatMode::Nearby);
    zoneChatIcon->SetActive(chatMode == ChatMode::Zone);
    input->SetPlaceholder(chatMode == ChatMode::Zone ? "Zone Message..." : "Nearby Message...");
}

// Restarting the token source ends the claim of a refresh still waiting for names, so an older
// list cannot overwrite a newer one.
void ChatMessagesView::SetChatMessages(const std::vector<ChatMessage>& messages) {
    Ignore(RefreshChat(messages, currentCts.Restart()));
}

// The messages are a copy, as the coroutine may wait for every sender's profile. They come newest
// first and are walked backwards: C, B, A becomes "A\nB\nC", and `line` ends as C. An empty list
// clears the log.
Task<> ChatMessagesView::RefreshChat(std::vector<ChatMessage> messages, CancellationToken token) {
    std::string text, line;
    for (const ChatMessage& message : std::views::reverse(messages)) {
        const HeroPublicProfile sender = co_await heroPublicProfileProvider->Fetch(message.heroId);
        if (token.IsCancellationRequested())
            co_return;
        if (!text.empty())
            text += '\n';
        line = ChatText::Line(message, sender.name, *colorLookup);
        text += line;
        // Never goes back, so a late message with an older time does not close the preview early.
        lastMessageTime = std::max(lastMessageTime, message.timestamp);
    }
    // Set after the last wait, so the label never shows a half-built log.
    logText = std::move(text);
    newestLine = std::move(line);
    ShowLines();
    log->ScrollToEnd();
}

void ChatMessagesView::OnUpdate() {
    // First, because it may start `descent`, which `KeepToPlace` checks below; otherwise the
    // window would jump to its place instead of gliding there.
    StayAboveKeyboard();
    // Stays 0 for eight seconds after the newest message, then rises to 1 over the next: at 8.5
    // seconds it is 0.5. A new message brings it back to 0 and reopens the preview.
    const float target = Clamp01(static_cast<float>((UtcNow() - lastMessageTime).TotalSeconds() - previewSeconds));
    // A frame of 0.02 seconds covers a tenth of the gap. The clamp lets a frame of 0.2 seconds or
    // more land on the target without overshooting.
    messagePreviewCurrent += (target - messagePreviewCurrent) * Clamp01(DeltaTime() * previewSpeed);
    UpdateMask();
    KeepToPlace();
}

// Null returns the lines to the fixed position. While the window is expanded or above the
// keyboard, the place is just remembered for later.
void ChatMessagesView::RestLinesAt(RectTransform* place) {
    restingPlace = place;
    if (isExpanded || wasKeyboardShown)
        return;
    descent.Kill();
    root->SetAnchoredPosition(RestingPosition());
}

// A place can withdraw only itself, so one that leaves after another has taken over changes
// nothing.
void ChatMessagesView::LeavePlace(const RectTransform& place) {
    if (restingPlace.Get() == &place)
        RestLinesAt(nullptr);
}

// The fixed shift at the end serves when there is no place, or when the place or the window is
// inactive and so has no usable screen rectangle.
Vec2 ChatMessagesView::RestingPosition() {
    if (isExpanded)
        return Vec2(0);
    if (restingPlace && !restingPlace->IsDestroyed() && restingPlace->Object().IsActiveInHierarchy() &&
        root->Object().IsActiveInHierarchy()) {
        // The lines are set from the log's lower left corner, the newest lowest; the window moves in its own units.
        const float unit = root->ScreenRect().Height() / std::max(root->Size().y, 1.0f);
        // The result is the present position plus the gap still left, so it stays put once the
        // lines are aligned. With a root 600 units high that covers 1200 on screen, `unit` is 2
        // and a gap of 100 moves the window by 50.
        if (unit > 0)
            return root->AnchoredPosition() + (restingPlace->ScreenRect().min - RectOf(*log).ScreenRect().min) / unit;
    }
    return {-previewShift, previewLift};
}

// Repeated at every update because the place itself may move or change size. A running `descent`
// is left to finish first.
void ChatMessagesView::KeepToPlace() {
    if (restingPlace && !isExpanded && !wasKeyboardShown && !descent.IsPlaying())
        root->SetAnchoredPosition(RestingPosition());
}

std::optional<Rect> ChatMessagesView::ShownRect() {
    if (!root->Object().IsActiveInHierarchy() || logText.empty())
        return std::nullopt;
    // The closed preview leaves part of its mask open, but its lines have faded out there.
    if (previewFade && previewFade->Alpha() < 0.01f)
        return std::nullopt;
    RectTransform& mask = RectOf(*rootMask);
    const Rect masked = mask.ScreenRect();
    // The mask's padding is in its own units, which the screen rectangle shows at its scale.
    const float unit = masked.Height() / std::max(mask.Size().y, 1.0f);
    // The padding closes the mask from the top. A mask from 100 to 600 that is 1000 units high has
    // a `unit` of 0.5, so a padding of 250 leaves it open up to 475.
    const Rect open{masked.min, {masked.max.x, masked.max.y - rootMask->Padding().top * unit}};
    // The label can be shorter than the open part, or longer than the log that scrolls it, so the
    // visible text is where all three overlap.
    const Rect shown = open.Intersection(RectOf(*textLabel).ScreenRect()).Intersection(RectOf(*log).ScreenRect());
    return shown.IsEmpty() ? std::nullopt : std::optional(shown);
}

std::optional<Rect> ChatMessagesView::OpenWindowRect() const {
    if (!isExpanded || !backgroundImage->Object().IsActiveInHierarchy())
        return std::nullopt;
    const Rect panel = RectOf(backgroundImage->Object()).ScreenRect();
    return panel.IsEmpty() ? std::nullopt : std::optional(panel);
}

// The padding grows from 250 to 450 and the softness from 150 to 650 as the preview closes;
// halfway they are 350 and 400.
void ChatMessagesView::UpdateMask() {
    // Whole units, so that a preview that has all but settled stops changing the mask.
    const float top = isExpanded ? 0 : std::round(250 + 200 * messagePreviewCurrent);
    const float softness = isExpanded ? 5 : std::trunc(150 + 500 * messagePreviewCurrent);
    rootMask->SetPadding({.top = top});
    rootMask->SetSoftness({rootMask->Softness().x, softness});
    UpdatePreview();
}

// Counts how many of the newest lines make up whole messages, with wrapping measured by the label
// itself. It is asked at every collapsed update, so the plan is kept until the text or the width
// changes.
ChatMessagesView::PreviewLines ChatMessagesView::PlanPreview() {
    const float width = RectOf(*textLabel).Size().x;
    if (previewText == logText && previewWidth == width)
        return preview;
    // Recorded before `ShowLines` below, which trusts the plan only while `previewText` equals
    // `logText`.
    previewText = logText;
    previewWidth = width;
    // The limit is lifted and the whole log set, so that every line is measured. `ShowLines` then
    // restores what the label should hold.
    textLabel->SetMaxLines(0);
    textLabel->SetText(logText);
    // A message starts the log or follows a line that a line feed ends; the others are its wrapped lines.
    const std::vector<std::string> lines = textLabel->SetLines();
    std::vector<int> messages;
    // The lines "a\n", "b ", "c" give the lengths 1 and 2. The first line opens an entry, so
    // `back()` has one to count on.
    for (std::size_t line = 0; line < lines.size(); ++line)
        if (line == 0 || lines[line - 1].ends_with('\n'))
            messages.push_back(1);
        else
            ++messages.back();
    const int most = std::max(previewLines, 1);
    preview = {};
    // Stops at the first message that does not fit, so no message is skipped in between. With room
    // for 4 and lengths 1, 2, 1, 2 from the oldest, it takes 2 and 1 and stops at the next 2, for
    // a count of 3.
    for (const int length : std::views::reverse(messages)) {
        if (preview.count + length > most)
            break;
        preview.count += length;
    }
    // Even the newest message is too long. With 6 lines and room for 4, the count is 4 and `below`
    // is 2, which makes `ShowLines` show the start of that message alone.
    if (preview.count == 0 && !messages.empty() && !logText.empty())
        preview = {.count = most, .below = messages.back() - most};
    ShowLines();
    return preview;
}

// A plan made for an older text is ignored, so after a refresh the whole log stands until
// `PlanPreview` has run again.
void ChatMessagesView::ShowLines() {
    const bool headOnly = !isExpanded && preview.below > 0 && previewText == logText;
    textLabel->SetMaxLines(headOnly ? preview.count : 0);
    textLabel->SetText(headOnly ? newestLine : logText);
}

void ChatMessagesView::UpdatePreview() {
    // Collapsed, the log shrinks to its newest whole messages, below the mask's soft top edge, with no fading edge of
    // its own: they are read plainly while the preview is open, and fade out together as it closes.
    Insets margin = logMargin;
    if (!isExpanded) {
        // The top margin takes up what the planned lines leave free. With a mask of 600, a bottom
        // margin of 20 and 3 lines of 40, it is 460. It never falls below the log's own margin.
        const float maskHeight = RectOf(*rootMask).Size().y;
        margin.top = std::max(logMargin.top, maskHeight - logMargin.bottom -
                                                 static_cast<float>(PlanPreview().count) * textLabel->LineSpacing());
    }
    RectOf(*log).SetMargin(margin);
    log->SetEdgeFade(isExpanded ? logEdgeFade : 0);
    // The start of a newest message too long for the preview is all that the label holds then.
    if (!isExpanded)
        log->ScrollToEnd();
    // Set before the backing is updated, because the backing copies this alpha.
    if (previewFade)
        previewFade->SetAlpha(isExpanded ? 1 : 1 - messagePreviewCurrent);
    UpdatePreviewBacking();
}

void ChatMessagesView::UpdatePreviewBacking() {
    if (!previewBacking)
        return;
    // The open window has its own background.
    const Vec2 lines = isExpanded ? Vec2(0) : textLabel->LastLinesSize(preview.count);
    const bool shown = lines.x > 0 && lines.y > 0;
    previewBacking->SetActive(shown);
    if (!shown)
        return;
    // The lines are set from the log's lower left corner, the newest lowest.
    const float pad = previewBackingPadding;
    // Example: a mask of 800 by 600, log margins of 30 left and 20 bottom, padding 10 and lines of
    // 200 by 80. The margins become 20 left, 490 top, 560 right and 10 bottom, which leaves a
    // backing of 220 by 100.
    const float maskHeight = RectOf(*rootMask).Size().y;
    const float maskWidth = RectOf(*rootMask).Size().x;
    const float bottom = logMargin.bottom - pad;
    // The limit ends the backing at the mask's right edge when the lines are wide.
    const float width = std::min(lines.x + 2 * pad, maskWidth - logMargin.left + pad);
    RectOf(*previewBacking)
        .SetMargin({.left = logMargin.left - pad,
                    .top = maskHeight - bottom - lines.y - 2 * pad,
                    .right = maskWidth - (logMargin.left - pad) - width,
                    .bottom = bottom});
    previewBacking->SetAlpha(previewFade ? previewFade->Alpha() : 1 - messagePreviewCurrent);
}

void ChatMessagesView::StayAboveKeyboard() {
    const bool isShown = GetPlatform().IsScreenKeyboardShown();
    // True just on the update at which the keyboard disappears. The glide goes to wherever the
    // window now rests, even if it was expanded or collapsed meanwhile.
    if (std::exchange(wasKeyboardShown, isShown) && !isShown)
        descent = TweenAnchoredPosition(root.Get(), RestingPosition(), 0.5f).SetEase(Ease::OutCubic);

    // A height of zero, which `GetKeyboardSize` also gives when it cannot measure, leaves the
    // window where it is.
    if (const float height = isShown ? GetKeyboardSize() : 0; height > 0.1f) {
        descent.Kill();
        root->Object().SetPosition({0, height, 0});
        // `SetPosition` has changed x as well, so x goes back to 0, and y is kept from falling
        // below the expanded window's resting position.
        root->SetAnchoredPosition({0, std::max(root->AnchoredPosition().y, 0.0f)});
    }
}

// The keyboard's height is the part of the screen that the window's visible frame does not cover:
// 2400 less 1500 gives 900. A frame taller than the screen counts as 0.
float ChatMessagesView::GetKeyboardSize() const {
    const DeviceActivity* const activity = GetPlatform().Bridge().currentActivity;
    if (!activity) {
        Log::Warning("[KeyboardDiagKorvex] currentActivity is null.");
        return 0;
    }
    const DeviceView* const decorView = activity->window ? activity->window->decorView : nullptr;
    if (!decorView) {
        Log::Warning("[KeyboardDiagKorvex] decorView is null.");
        return 0;
    }
    const float screenHeight = GetPlatform().ScreenSize().y;
    const auto visibleHeight = static_cast<float>(decorView->windowVisibleDisplayFrame.Height());
    return std::clamp(screenHeight - visibleHeight, 0.0f, screenHeight);
}

} // namespace tolvaris
