#include "game/overlay/AnnouncementView.h"

#include "core/Log.h"
#include "core/Waits.h"
#include "engine/anim/Tweens.h"
#include "engine/platform/Platform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/WidgetTweens.h"
#include "game/ui/popups/PopupStack.h"

#include <algorithm>
#include <cmath>

namespace tolvaris {
namespace {

constexpr float holdSeconds = 2.4f;
constexpr float shortestShowing = 0.3f;
constexpr float fadeOutSeconds = 1;
/// The steps, in pixels, in which a place for a banner is looked for, and what it keeps free around the HUD.
constexpr float searchStep = 4;
constexpr float hudGap = 2;
/// The sizes, as shares of its own, down to which a banner shrinks to find a place clear of a popup and the HUD.
constexpr float placeScales[] = {1, 0.9f, 0.8f, 0.7f};

Rect Moved(const Rect& rect, Vec2 by) {
    return {rect.min + by, rect.max + by};
}

Rect Grown(const Rect& rect, float by) {
    return {rect.min - by, rect.max + by};
}

Rect ScaledAboutCenter(const Rect& rect, float scale) {
    const Vec2 center = rect.Center(), half = 0.5f * scale * (rect.max - rect.min);
    return {center - half, center + half};
}

/// The move of `home` nearest to none, with upward and downward moves preferred to sideways ones, that brings it
/// within `room` and off every one of `taken`; none when there is no such place.
std::optional<Vec2> NearestClearMove(const Rect& home, const Rect& room, const std::vector<Rect>& taken) {
    std::optional<Vec2> best;
    float bestCost = 0;
    for (float y = room.min.y; y + home.Height() <= room.max.y; y += searchStep)
        for (float x = room.min.x; x + home.Width() <= room.max.x; x += searchStep) {
            const Vec2 move = Vec2(x, y) - home.min;
            const float cost = std::abs(move.y) + 2 * std::abs(move.x);
            if (best && cost >= bestCost)
                continue;
            const Rect placed = Moved(home, move);
            if (std::ranges::none_of(taken, [&](const Rect& other) { return other.Overlaps(placed); })) {
                best = move;
                bestCost = cost;
            }
        }
    return best;
}

} // namespace

void AnnouncementView::OnLoaded() {
    Object().SetLocalScale(0);
    message->SetColor(Color::Clear());
}

void AnnouncementView::OnLateUpdate() {
    if (isPlaying)
        StayClearOfPopups();
    hudRects.clear();
}

void AnnouncementView::KeepClearOf(std::vector<Rect> hud) {
    hudRects = std::move(hud);
}

void AnnouncementView::StayClearOfPopups() {
    const float layerScale = Object().LocalScale().y;
    if (!popups || !(layerScale > 0.05f))
        return;
    // Every popup that is open, the ones under the top one too: they all draw over the banner.
    const std::vector<Rect> open = OpenPopupFaces(*popups);

    // In unscaled pixels: the layer grows from its pivot while a banner comes up.
    const Vec2 screen = GetPlatform().ScreenSize();
    const float unit = Canvas::ScaleFor(screen);
    const Vec2 pivot(Object().Position());
    RectTransform& banner = RectOf(*root);
    const Rect shown = banner.ScreenRect();
    const Vec2 moved = banner.AnchoredPosition() * unit;
    // Its place and size when neither moved nor shrunk.
    const Rect home = ScaledAboutCenter(
        {pivot + (shown.min - pivot) / layerScale - moved, pivot + (shown.max - pivot) / layerScale - moved},
        1 / root->LocalScale().y);

    Vec2 move(0);
    float size = 1;
    if (!open.empty()) {
        Rect popup = open.front();
        for (const Rect& other : open)
            popup = {glm::min(popup.min, other.min), glm::max(popup.max, other.max)};
        const float gap = popupGap * unit;
        if (std::ranges::any_of(open, [&](const Rect& rect) { return home.Overlaps(rect); })) {
            // The currency bar and the tab bar, the HUD's other bars and buttons and the popups are all kept clear.
            std::vector<Rect> taken;
            for (const Rect& rect : open)
                taken.push_back(Grown(rect, gap));
            for (const Rect& rect : hudRects)
                taken.push_back(Grown(rect, hudGap));
            const Rect room{{0, bottomMargin * unit}, {screen.x, screen.y - topMargin * unit}};
            std::optional<Vec2> clear;
            for (const float scale : placeScales)
                if ((clear = NearestClearMove(ScaledAboutCenter(home, scale), room, taken))) {
                    size = scale;
                    break;
                }
            if (clear)
                move = *clear;
            else if (popup.max.y + gap + home.Height() <= screen.y - topMargin * unit)
                move.y = popup.max.y + gap - home.min.y;
            else if (popup.min.y - gap - home.Height() >= bottomMargin * unit)
                move.y = popup.min.y - gap - home.max.y;
        }
    }
    root->SetLocalScale(size);
    banner.SetAnchoredPosition(move / unit);
    RectOf(*black).SetAnchoredPosition(move / unit);
    // It grows where it is put, not from its usual place far off.
    RectOf(*this).SetPivot(RectOf(*root->Parent()).AnchorMin() + move / screen);
}

std::optional<Rect> AnnouncementView::ShownRect() const {
    if (!isPlaying || !(Object().LocalScale().y > 0.05f))
        return std::nullopt;
    return RectOf(*root).ScreenRect();
}

void AnnouncementView::AddAnnouncement(AnnouncementObject announcement) {
    if (announcement.messageType == AnnouncementMessageType::QuickWarning && !queuedAnnouncements.empty())
        return;
    queuedAnnouncements.push_back(std::move(announcement));
    currentCts.Cancel();
    PlayNextAnnouncement();
}

void AnnouncementView::SetReady(bool value) {
    ready = value;
    PlayNextAnnouncement();
}

void AnnouncementView::PlayNextAnnouncement() {
    if (ready && !isPlaying && !queuedAnnouncements.empty() && !IsDestroyed())
        Ignore(SetupMessage(queuedAnnouncements.front()));
}

Task<> AnnouncementView::SetupMessage(AnnouncementObject announcement) {
    isPlaying = true;
    Dress(announcement);
    Object().SetLocalScale(0);
    TweenScale(this, 1, 0.5f).SetEase(announcement.tweenType);
    TweenFade(message, 1, 0.3f);
    TweenFade(subMessage, 1, 0.3f);
    TweenFade(plate, 1, 0.15f);
    TweenFade(black, 0.4f, 0.6f);

    if (queuedAnnouncements.size() == 1)
        co_await Hold(currentCts.Restart());
    co_await Delay(shortestShowing);

    TweenFade(subMessage, 0, fadeOutSeconds);
    TweenFade(plate, 0, fadeOutSeconds);
    TweenFade(black, 0, fadeOutSeconds);
    co_await TweenFade(message, 0, fadeOutSeconds);
    AnnouncementCompleted();
}

void AnnouncementView::Dress(const AnnouncementObject& announcement) {
    using enum AnnouncementMessageType;
    const AnnouncementMessageType type = announcement.messageType;
    const Color color = type == Good ? goodColor : type == Neutral ? neutralColor : warningColor;
    SceneObject& home = type == Good || type == Neutral ? *generalRoot : *warningRoot;
    root->SetParent(&home);
    // The shade lies behind the banner, and the banner grows from its own place.
    const Vec2 place = RectOf(home).AnchorMin();
    RectOf(*black).SetAnchors(place, place);
    RectOf(*this).SetPivot(place);
    black->SetActive(true);
    ShowOverPopups(announcement.aboutOpenPopup);
    message->SetColor(color);
    message->SetText(announcement.message);
    subMessage->SetColor(color);
    subMessage->SetText(announcement.subMessage);
    subMessage->SetActive(!announcement.subMessage.empty());
}

Task<> AnnouncementView::Hold(CancellationToken cut) {
    try {
        co_await Delay(holdSeconds, cut);
    } catch (const OperationCanceledError&) {
        // The next banner is waiting.
    } catch (const std::exception& error) {
        Log::Warning("Exception during announcement: {}", error.what());
        Log::Exception();
    }
}

void AnnouncementView::ShowOverPopups(bool over) {
    // The banners' layer and the popups' share the overlay's canvas; the later of the two draws over the other.
    if (!popups || popups->Parent() != Object().Parent() || (Object().SiblingIndex() > popups->SiblingIndex()) == over)
        return;
    Object().SetSiblingIndex(popups->SiblingIndex());
}

void AnnouncementView::AnnouncementCompleted() {
    ShowOverPopups(false);
    queuedAnnouncements.pop_front();
    isPlaying = false;
    PlayNextAnnouncement();
}

} // namespace tolvaris
