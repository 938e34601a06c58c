#include "game/overlay/AnnouncementView.h"

#include "core/Log.h"
#include "core/Waits.h"
#include "engine/anim/Tweens.h"
#include "engine/platform/Platform.h"
#include "engine/platform/Rects.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/WidgetTweens.h"
#include "game/overlay/IFTUEManager.h"
#include "game/ui/Readability.h"
#include "game/ui/popups/PopupStack.h"

#include <algorithm>
#include <limits>

namespace tolvaris {
namespace {

constexpr float holdSeconds = 2.4f;
/// Game seconds after which news that has not yet been told, or has gone out of sight, is no longer news: a quest
/// handed in or an area entered that long ago would be told out of its time.
constexpr double staleAfter = 20;
constexpr float shortestShowing = 0.3f;
constexpr float fadeOutSeconds = 1;
/// How quickly the banner goes out of sight when a popup opens, and comes back when it has closed.
constexpr float popupFadeSeconds = 0.2f;

} // namespace

void AnnouncementView::OnLoaded() {
    Object().SetLocalScale(0);
    message->SetColor(Color::Clear());
    layer = Object().GetComponent<CanvasGroup>();
    messageFontSize = message->FontSize();
    subMessageFontSize = subMessage->FontSize();
}

void AnnouncementView::OnLateUpdate() {
    if (ready)
        clock += DeltaTime();
    if (!queuedAnnouncements.empty()) {
        Queued& front = queuedAnnouncements.front();
        if (isPlaying && !front.dropped && IsHeldBack(front) && IsStale(front)) {
            front.dropped = true;
            currentCts.Cancel();
        }
    }
    if (layer) {
        const bool heldBack = !queuedAnnouncements.empty() &&
                              (IsHeldBack(queuedAnnouncements.front()) || queuedAnnouncements.front().dropped);
        const float step = DeltaTime() / popupFadeSeconds;
        layer->SetAlpha(heldBack ? layer->Alpha() - step : layer->Alpha() + step);
    }
    // A warning tells of what the player has just done in a popup, and is read over the popup's dim; news waits
    // under it.
    if (popups && popups->Parent() == Object().Parent()) {
        const bool over = isPlaying && !queuedAnnouncements.empty() && !OpenPopupFaces(*popups).empty() &&
                          !IsHeldBack(queuedAnnouncements.front());
        const int popupsAt = popups->SiblingIndex(), at = Object().SiblingIndex();
        if (over && at < popupsAt)
            Object().SetSiblingIndex(popupsAt);
        else if (!over && at > popupsAt)
            Object().SetSiblingIndex(popupsAt);
    }
    if (isPlaying && !heroKnown && heroAsDrawn)
        around.hero = heroAsDrawn();
    if (isPlaying && !hudKnown && hudAsDrawn)
        around.hud = hudAsDrawn();
    if (isPlaying)
        StayClear();
    else
        PlayNextAnnouncement();
    around.popups.clear();
    around.hud.clear();
    hudAsDrawn = nullptr;
    hudKnown = false;
    around.people.clear();
    around.marks.clear();
    around.hero.reset();
    heroAsDrawn = nullptr;
    heroKnown = false;
    around.ring.reset();
    around.roomy.clear();
    around.roomyNames.clear();
}

bool AnnouncementView::IsHeldBack(const AnnouncementObject& announcement) const {
    using enum AnnouncementMessageType;
    if (announcement.messageType != Good && announcement.messageType != Neutral)
        return false;
    if (around.onScreen || !around.worldInSight || (popups && !OpenPopupFaces(*popups).empty()))
        return true;
    Ref<Component> found = tutorial.Lock();
    if (!found || found->IsDestroyed()) {
        found = dynamic_cast<Component*>(Scenes().Find<IFTUEManager>());
        tutorial = found.Get();
    }
    return found && dynamic_cast<const IFTUEManager&>(*found).IsRunningSequence();
}

bool AnnouncementView::IsStale(const Queued& queued) const {
    using enum AnnouncementMessageType;
    return (queued.messageType == Good || queued.messageType == Neutral) && clock - queued.postedAt > staleAfter;
}

Task<> AnnouncementView::InSightFor(double seconds, CancellationToken cut) {
    for (double shown = 0; shown < seconds;) {
        if (!queuedAnnouncements.empty() && queuedAnnouncements.front().dropped)
            co_return;
        co_await NextFrame(cut);
        if (IsDestroyed())
            co_return;
        if (!queuedAnnouncements.empty() && !IsHeldBack(queuedAnnouncements.front()) && (!layer || layer->Alpha() >= 1))
            shown += DeltaTime();
    }
}

void AnnouncementView::KeepClearOf(std::function<std::vector<Rect>()> hud) {
    hudKnown = isPlaying || !queuedAnnouncements.empty();
    around.hud = hudKnown && hud ? hud() : std::vector<Rect>{};
    hudAsDrawn = std::move(hud);
}

void AnnouncementView::KeepClearOfPeople(std::vector<Rect> people, std::vector<Rect> marks,
                                         std::function<std::optional<Rect>()> hero, std::optional<Rect> ring,
                                         float plateGap) {
    around.people = std::move(people);
    around.plateGap = plateGap;
    around.marks = std::move(marks);
    heroKnown = isPlaying || !queuedAnnouncements.empty();
    around.hero = heroKnown && hero ? hero() : std::nullopt;
    heroAsDrawn = std::move(hero);
    around.ring = ring;
}

void AnnouncementView::KeepClearWhereRoom(const std::vector<Rect>& rects) {
    around.roomy.insert(around.roomy.end(), rects.begin(), rects.end());
}

void AnnouncementView::KeepNamesApartWhereRoom(const std::vector<Rect>& names) {
    around.roomyNames.insert(around.roomyNames.end(), names.begin(), names.end());
}

void AnnouncementView::StandOnAScreen(bool onAScreen, std::optional<Rect> room, std::optional<Rect> title) {
    around.onScreen = onAScreen;
    around.screenRoom = room;
    around.screenTitle = title;
}

void AnnouncementView::ReadOnTheScreen(std::vector<Rect> words, std::vector<Rect> panels) {
    around.screenWords = std::move(words);
    around.screenPanels = std::move(panels);
}

void AnnouncementView::SetWorldInSight(bool inSight) {
    around.worldInSight = inSight;
}

void AnnouncementView::StayClear() {
    const float layerScale = Object().LocalScale().y;
    if (!popups || !(layerScale > 0.05f))
        return;
    around.popups = OpenPopupFaces(*popups);
    const std::vector<Rect>& open = around.popups;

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
    // How tall the letters of its smaller line are drawn at its full size: the headline's, or the line under it.
    float line = std::numeric_limits<float>::infinity();
    for (Label* const text : {message.Get(), subMessage.Get()})
        if (text->Object().IsActiveInHierarchy() && !text->ShownText().empty())
            line = std::min(line, text->FittedFontSize() * text->Object().WorldScale().y /
                                      (layerScale * root->LocalScale().y));
    using enum AnnouncementMessageType;
    const bool isWarning = !queuedAnnouncements.empty() && (queuedAnnouncements.front().messageType == Warning ||
                                                            queuedAnnouncements.front().messageType == QuickWarning);
    const auto [move, size] = AnnouncementPlacement({topMargin, bottomMargin, sideMargin, popupGap, hudMargin}, screen)
                                  .Place(home, line, isWarning, around);

    root->SetLocalScale(size);
    // However far it shrinks over the world or a popup, such as a toast over a popup on a small phone, its lines are
    // drawn no smaller than they stay readable at: the smaller the banner, the larger within it its letters are set.
    // In the room that a screen gives up for it, it keeps to that room.
    const float readable = around.onScreen && open.empty() ? 0 : leastReadablePixels / (unit * size);
    message->SetFontSize(std::max(messageFontSize, readable));
    subMessage->SetFontSize(std::max(subMessageFontSize, readable));
    banner.SetAnchoredPosition(move / unit);
    // The shade lies right behind the banner, its soft edge no wider than half the room that the banner keeps from the
    // HUD, so that it dims nothing of it.
    RectTransform& shade = RectOf(*black);
    shade.SetAnchoredPosition(move / unit);
    const Vec2 shadeSize = glm::max(Vec2(0), home.Size() * size / unit + hudMargin - black->Blur());
    shade.SetWidth(shadeSize.x);
    shade.SetHeight(shadeSize.y);
    // It grows where it is put, not from its usual place far off.
    RectOf(*this).SetPivot(RectOf(*root->Parent()).AnchorMin() + move / screen);
}

std::optional<Rect> AnnouncementView::ShownRect() const {
    if (!isPlaying || !(Object().LocalScale().y > 0.05f) || (layer && layer->Alpha() < 0.05f))
        return std::nullopt;
    return RectOf(*root).ScreenRect();
}

std::optional<AnnouncementMessageType> AnnouncementView::ShownKind() const {
    if (!ShownRect() || queuedAnnouncements.empty())
        return std::nullopt;
    return queuedAnnouncements.front().messageType;
}

std::optional<Rect> AnnouncementView::ShownInAScreensRoom() const {
    return around.onScreen && around.screenRoom ? ShownRect() : std::nullopt;
}

void AnnouncementView::AddAnnouncement(AnnouncementObject announcement) {
    if (announcement.messageType == AnnouncementMessageType::QuickWarning && !queuedAnnouncements.empty())
        return;
    Queued queued;
    static_cast<AnnouncementObject&>(queued) = std::move(announcement);
    queued.postedAt = clock;
    queuedAnnouncements.push_back(std::move(queued));
    currentCts.Cancel();
    PlayNextAnnouncement();
}

void AnnouncementView::SetReady(bool value) {
    ready = value;
    PlayNextAnnouncement();
}

void AnnouncementView::PlayNextAnnouncement() {
    // What waited too long for its turn is no longer news.
    while (ready && !isPlaying && !queuedAnnouncements.empty() && IsStale(queuedAnnouncements.front()))
        queuedAnnouncements.pop_front();
    if (ready && !isPlaying && !queuedAnnouncements.empty() && !IsDestroyed() &&
        !IsHeldBack(queuedAnnouncements.front()))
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
    co_await InSightFor(shortestShowing);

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
    message->SetFontSize(messageFontSize);
    subMessage->SetFontSize(subMessageFontSize);
    message->SetText(announcement.message);
    subMessage->SetColor(color);
    subMessage->SetText(announcement.subMessage);
    subMessage->SetActive(!announcement.subMessage.empty());
}

Task<> AnnouncementView::Hold(CancellationToken cut) {
    try {
        co_await InSightFor(holdSeconds, std::move(cut));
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
