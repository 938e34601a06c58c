#include "game/overlay/AnnouncementView.h"

#include "core/Log.h"
#include "core/Waits.h"
#include "engine/anim/Tweens.h"
#include "engine/platform/Platform.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/WidgetTweens.h"
#include "game/overlay/ClearPlace.h"
#include "game/overlay/IFTUEManager.h"
#include "game/ui/Readability.h"
#include "game/ui/popups/PopupStack.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace tolvaris {
namespace {

constexpr float holdSeconds = 2.4f;
/// Game seconds after which news that has not yet been told, or has gone out of sight, is no longer news: a quest
/// handed in or an area entered that long ago would be told out of its time.
constexpr double staleAfter = 20;
/// Kept free, in pixels, around the words and panels of a screen that a warning over its popup stands beside.
constexpr float wordsGap = 8;
constexpr float shortestShowing = 0.3f;
constexpr float fadeOutSeconds = 1;
/// How quickly the banner goes out of sight when a popup opens, and comes back when it has closed.
constexpr float popupFadeSeconds = 0.2f;
/// The steps, in pixels, in which a place for a banner is looked for, and the least it keeps free around the HUD.
constexpr float searchStep = 4;
constexpr float leastHudGap = 2;
/// Kept free around the one the player deals with and his name plate, in pixels: more than a plate keeps around itself,
/// so that the plate does not fade for the banner beside it.
constexpr float peopleGap = 8;
/// Kept free around the people that the player reads and their names, in units, where there is room for it: a name
/// right under or beside a banner would read as its second line, and one a line's height below it as one block with it.
constexpr float namesApart = 64;
/// The sizes, as shares of its own, down to which a banner shrinks to find a place clear of a popup and the HUD; and
/// the one smaller still that a banner which must move takes, where it would else lie on them or on the screen's edge.
constexpr float placeScales[] = {1, 0.9f, 0.85f, 0.8f, 0.7f};
constexpr float lastScale = 0.6f;
/// A warning is told in a toast, smaller than a banner of news, down to where its line stays readable.
constexpr float toastScales[] = {0.7f, 0.6f, 0.55f, 0.5f};
/// Beside a popup, where the hero and the one he deals with leave no room for that, it shrinks further still, as long
/// as its line stays readable, rather than lie on the hero.
constexpr float besideAPopupScales[] = {0.55f, 0.5f};
/// The share of a figure, from the top, that holds his head and chest down to his waist, with his hat and the name's
/// room above him, which a banner that finds no room clear of the whole of him still keeps off; what is below his
/// waist it may cover.
constexpr float headAndChest = 0.7f;

/// The share of a figure, from the top, that holds his head and hat: a banner over it hides who he is.
constexpr float headShare = 0.4f;

Rect HeadAndChest(const Rect& figure, float share = headAndChest) {
    return {{figure.min.x, figure.max.y - share * figure.Height()}, figure.max};
}

Rect Grown(const Rect& rect, float by) {
    return {rect.min - by, rect.max + by};
}

Rect ScaledAboutCenter(const Rect& rect, float scale) {
    const Vec2 center = rect.Center(), half = 0.5f * scale * (rect.max - rect.min);
    return {center - half, center + half};
}

/// The nearest move of `rect` that brings it within `room`; none when it is larger.
std::optional<Vec2> MoveWithin(const Rect& rect, const Rect& room) {
    if (rect.Width() > room.Width() || rect.Height() > room.Height())
        return std::nullopt;
    return glm::clamp(rect.min, room.min, room.max - rect.Size()) - rect.min;
}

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
        heroRect = heroAsDrawn();
    if (isPlaying && !hudKnown && hudAsDrawn)
        hudRects = hudAsDrawn();
    if (isPlaying)
        StayClear();
    else
        PlayNextAnnouncement();
    hudRects.clear();
    hudAsDrawn = nullptr;
    hudKnown = false;
    peopleRects.clear();
    markRects.clear();
    heroRect.reset();
    heroAsDrawn = nullptr;
    heroKnown = false;
    ringRect.reset();
    roomyRects.clear();
    roomyNames.clear();
}

bool AnnouncementView::IsHeldBack(const AnnouncementObject& announcement) const {
    using enum AnnouncementMessageType;
    if (announcement.messageType != Good && announcement.messageType != Neutral)
        return false;
    if (onScreen || !worldInSight || (popups && !OpenPopupFaces(*popups).empty()))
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
    hudRects = hudKnown && hud ? hud() : std::vector<Rect>{};
    hudAsDrawn = std::move(hud);
}

void AnnouncementView::KeepClearOfPeople(std::vector<Rect> people, std::vector<Rect> marks,
                                         std::function<std::optional<Rect>()> hero, std::optional<Rect> ring,
                                         float plateGap) {
    peopleRects = std::move(people);
    // A pixel more than the plates keep, lest rounding have a name touch it and fade.
    namesGap = std::max(peopleGap, plateGap + 1);
    markRects = std::move(marks);
    heroKnown = isPlaying || !queuedAnnouncements.empty();
    heroRect = heroKnown && hero ? hero() : std::nullopt;
    heroAsDrawn = std::move(hero);
    ringRect = ring;
}

void AnnouncementView::KeepClearWhereRoom(const std::vector<Rect>& rects) {
    roomyRects.insert(roomyRects.end(), rects.begin(), rects.end());
}

void AnnouncementView::KeepNamesApartWhereRoom(const std::vector<Rect>& names) {
    roomyNames.insert(roomyNames.end(), names.begin(), names.end());
}

void AnnouncementView::StandOnAScreen(bool onAScreen, std::optional<Rect> room, std::optional<Rect> title) {
    onScreen = onAScreen;
    screenRoom = room;
    screenTitle = title;
}

void AnnouncementView::ReadOnTheScreen(std::vector<Rect> words, std::vector<Rect> panels) {
    screenWords = std::move(words);
    screenPanels = std::move(panels);
}

void AnnouncementView::SetWorldInSight(bool inSight) {
    worldInSight = inSight;
}

void AnnouncementView::StayClear() {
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
    // How tall the letters of its smaller line are drawn at its full size: the headline's, or the line under it.
    float line = std::numeric_limits<float>::infinity();
    for (Label* const text : {message.Get(), subMessage.Get()})
        if (text->Object().IsActiveInHierarchy() && !text->ShownText().empty())
            line = std::min(line, text->FittedFontSize() * text->Object().WorldScale().y /
                                      (layerScale * root->LocalScale().y));

    Vec2 move(0);
    float size = 1;
    const auto covers = [&](const Rect& rect) { return home.Overlaps(rect); };
    const auto coversGrown = [&](float by) { return [&, by](const Rect& rect) { return covers(Grown(rect, by)); }; };
    // Beside a popup, where the room is small and the player deals with the popup, it may lie on the ring.
    const std::optional<Rect> ring = open.empty() ? ringRect : std::nullopt;
    if (onScreen && open.empty()) {
        // The screen's slots and panels are what the player reads there: the banner keeps to the room left between
        // them, as near its usual place as it can, and shrinks to fit.
        if (screenRoom) {
            // Where even the smallest does not fit, it stands in the middle of the room.
            size = placeScales[std::size(placeScales) - 1];
            move = screenRoom->Center() - home.Center();
            for (const float scale : placeScales)
                if (const std::optional<Vec2> within = MoveWithin(ScaledAboutCenter(home, scale), *screenRoom)) {
                    move = *within;
                    size = scale;
                    break;
                }
        }
    } else if (!onScreen && !hudRects.empty()) {
        PlaceOverTheWorld(home, open, line, move, size);
    } else if (const float hudGap = hudMargin * unit, apart = std::max(peopleGap, namesApart * unit);
               std::ranges::any_of(open, covers) || std::ranges::any_of(peopleRects, coversGrown(apart)) ||
               std::ranges::any_of(markRects, coversGrown(hudGap)) ||
               std::ranges::any_of(hudRects, coversGrown(hudGap)) ||
               std::ranges::any_of(roomyRects, coversGrown(peopleGap)) ||
               std::ranges::any_of(roomyNames, coversGrown(peopleGap)) || (ring && coversGrown(peopleGap)(*ring)) ||
               home.max.y > screen.y - topMargin * unit - hudGap) {
        const float gap = popupGap * unit;
        // The popups, the currency bar and the tab bar and the HUD's other bars, cards and buttons, with room between
        // it and them, are always kept clear; then the people that the player reads, their names and the marks of
        // quests over them; then the hero and the rest of what is read in the world, where there is room for that.
        std::vector<Rect> hud;
        for (const Rect& rect : open)
            hud.push_back(Grown(rect, gap));
        for (const Rect& rect : hudRects)
            hud.push_back(Grown(rect, hudGap));
        std::vector<Rect> people = hud;
        for (const std::vector<Rect>* rects : {&peopleRects, &markRects})
            for (const Rect& rect : *rects)
                people.push_back(Grown(rect, namesGap));
        std::vector<Rect> all = people;
        // Not so close to the hero that it seems to sit on his head, nor on the ring round the one he deals with.
        if (heroRect)
            all.push_back(Grown(*heroRect, hudGap));
        if (ring)
            all.push_back(Grown(*ring, peopleGap));
        for (const Rect& rect : roomyRects)
            all.push_back(Grown(rect, peopleGap));
        for (const Rect& rect : roomyNames)
            all.push_back(Grown(rect, peopleGap));
        // Best of all, well apart from the people and the names; and that before keeping off the rest of the world.
        std::vector<Rect> apartFromNames = all, apartOffTheHero = hud;
        for (const Rect& rect : peopleRects) {
            apartFromNames.push_back(Grown(rect, apart));
            apartOffTheHero.push_back(Grown(rect, apart));
        }
        for (const Rect& rect : markRects) {
            apartFromNames.push_back(Grown(rect, hudGap));
            apartOffTheHero.push_back(Grown(rect, hudGap));
        }
        for (const Rect& rect : roomyNames)
            apartFromNames.push_back(Grown(rect, apart));
        if (heroRect)
            apartOffTheHero.push_back(Grown(*heroRect, hudGap));
        if (ring)
            apartOffTheHero.push_back(Grown(*ring, peopleGap));
        // Beside a popup on a small phone, the hero and the one he deals with may fill the room above it from side to
        // side: then it rather stands lower, at his legs and closer to the popup, than lie across his chest.
        std::vector<Rect> atTheHerosFeet;
        if (!open.empty() && heroRect) {
            for (const Rect& rect : open)
                atTheHerosFeet.push_back(Grown(rect, hudGap));
            for (const Rect& rect : hudRects)
                atTheHerosFeet.push_back(Grown(rect, hudGap));
            for (const std::vector<Rect>* rects : {&peopleRects, &markRects})
                for (const Rect& rect : *rects)
                    atTheHerosFeet.push_back(Grown(rect, namesGap));
            for (const Rect& rect : roomyRects)
                atTheHerosFeet.push_back(Grown(rect, peopleGap));
            for (const Rect& rect : roomyNames)
                atTheHerosFeet.push_back(Grown(rect, peopleGap));
            atTheHerosFeet.push_back(HeadAndChest(*heroRect));
        }
        // Where even that leaves no room, as beside a popup on a small phone, the HUD is kept clear without a margin.
        std::vector<Rect> tight;
        for (const Rect& rect : open)
            tight.push_back(Grown(rect, gap));
        for (const Rect& rect : hudRects)
            tight.push_back(Grown(rect, leastHudGap));
        // Off the screen's sides by as much as the HUD's panels keep, and off the tab bar as off the HUD's other bars.
        const Rect room{{sideMargin * unit, bottomMargin * unit + hudGap},
                        {screen.x - sideMargin * unit, screen.y - topMargin * unit - hudGap}};
        const Rect tightRoom{{sideMargin * unit, bottomMargin * unit},
                             {screen.x - sideMargin * unit, screen.y - topMargin * unit}};
        std::optional<Vec2> clear;
        if (onScreen && !open.empty())
            clear = BesideThePopupsOnAScreen(home, open, hud, room, line, size);
        // Where the screen leaves no such place, its own title under the dim is what it may cover whole: beside the
        // popup it would lie across the slots and panels there, and cut what they read.
        if (!clear && onScreen && !open.empty() && screenTitle)
            for (const float scale : placeScales) {
                const Rect sized = ScaledAboutCenter(home, scale);
                const Vec2 shift = screenTitle->Center() - sized.Center();
                const Rect there{sized.min + shift, sized.max + shift};
                if (there.min.x >= screenTitle->min.x && there.max.x <= screenTitle->max.x &&
                    there.max.y <= room.max.y &&
                    !std::ranges::any_of(hud, [&](const Rect& rect) { return there.Overlaps(rect); })) {
                    clear = shift;
                    size = scale;
                    break;
                }
            }
        for (const std::vector<Rect>* kept :
             {&apartFromNames, &apartOffTheHero, &all, &atTheHerosFeet, &people, &hud, &tight}) {
            if (clear)
                break;
            if (kept == &atTheHerosFeet && kept->empty())
                continue;
            for (const float scale : placeScales)
                if ((clear = NearestClearMove(ScaledAboutCenter(home, scale), kept == &tight ? tightRoom : room, *kept,
                                              searchStep))) {
                    size = scale;
                    break;
                }
            // Beside a popup, where what it tells of was done, it rather shrinks than lie on the people over it.
            const bool shrinks = kept == &tight || kept == &atTheHerosFeet || (kept == &all && !open.empty());
            if (!clear && shrinks &&
                (clear = NearestClearMove(ScaledAboutCenter(home, lastScale), kept == &tight ? tightRoom : room, *kept,
                                          searchStep)))
                size = lastScale;
            if (!clear && kept == &all && !open.empty())
                for (const float scale : besideAPopupScales)
                    if (line * scale >= leastReadablePixels &&
                        (clear = NearestClearMove(ScaledAboutCenter(home, scale), room, all, searchStep))) {
                        size = scale;
                        break;
                    }
            if (clear)
                break;
        }
        if (clear)
            move = *clear;
        else if (!open.empty()) {
            Rect popup = open.front();
            for (const Rect& other : open)
                popup = {glm::min(popup.min, other.min), glm::max(popup.max, other.max)};
            if (popup.max.y + gap + home.Height() <= screen.y - topMargin * unit)
                move.y = popup.max.y + gap - home.min.y;
            else if (popup.min.y - gap - home.Height() >= bottomMargin * unit)
                move.y = popup.min.y - gap - home.max.y;
        }
    }
    root->SetLocalScale(size);
    // However far it shrinks over the world or a popup, such as a toast over a popup on a small phone, its lines are
    // drawn no smaller than they stay readable at: the smaller the banner, the larger within it its letters are set.
    // In the room that a screen gives up for it, it keeps to that room.
    const float readable = onScreen && open.empty() ? 0 : leastReadablePixels / (unit * size);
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

std::optional<Vec2> AnnouncementView::BesideThePopupsOnAScreen(const Rect& home, const std::vector<Rect>& open,
                                                               const std::vector<Rect>& kept, const Rect& room,
                                                               float line, float& size) const {
    Rect popups = open.front();
    for (const Rect& other : open)
        popups = {glm::min(popups.min, other.min), glm::max(popups.max, other.max)};
    const float gap = popupGap * Canvas::ScaleFor(GetPlatform().ScreenSize());
    const auto fits = [&](const Rect& there) {
        const auto lies = [&](const Rect& rect) { return there.Overlaps(rect); };
        // A panel that it does not lie wholly on, it keeps off by as much as off words, or else covers whole.
        const auto cuts = [&](const Rect& panel) {
            const Rect near = Grown(panel, wordsGap), shared = there.Intersection(near);
            return shared.Width() > 0 && shared.Height() > 0 && !(there.Intersection(panel) == there) &&
                   !(shared == near);
        };
        return std::ranges::none_of(kept, lies) &&
               std::ranges::none_of(screenWords, [&](const Rect& word) { return lies(Grown(word, wordsGap)); }) &&
               std::ranges::none_of(screenPanels, cuts);
    };
    // Smaller than a banner of news, as a toast, while its lines stay readable.
    std::vector<float> scales(std::begin(placeScales), std::end(placeScales));
    for (const float scale : toastScales)
        if (scale < scales.back() && line * scale >= leastReadablePixels)
            scales.push_back(scale);
    for (const float scale : scales) {
        const Rect sized = ScaledAboutCenter(home, scale);
        const float across = popups.Center().x - sized.Center().x, tall = sized.Height();
        for (float by = 0;; by += searchStep) {
            bool inRoom = false;
            for (const float top : {popups.min.y - gap - by, popups.max.y + gap + by + tall}) {
                const Rect there{{sized.min.x + across, top - tall}, {sized.max.x + across, top}};
                if (there.min.y < room.min.y || there.max.y > room.max.y)
                    continue;
                inRoom = true;
                if (fits(there)) {
                    size = scale;
                    return there.min - sized.min;
                }
            }
            if (!inRoom)
                break;
        }
    }
    return std::nullopt;
}

void AnnouncementView::PlaceOverTheWorld(const Rect& home, const std::vector<Rect>& open, float line, Vec2& move,
                                         float& size) const {
    const Vec2 screen = GetPlatform().ScreenSize();
    const float unit = Canvas::ScaleFor(screen);
    const float hudGap = hudMargin * unit, apart = std::max(peopleGap, namesApart * unit);
    std::vector<Rect> hud;
    for (const Rect& rect : open)
        hud.push_back(Grown(rect, hudGap));
    for (const Rect& rect : hudRects)
        hud.push_back(Grown(rect, hudGap));
    // The hero is what the player watches; the ring round the one he would talk to tells who that is.
    std::vector<Rect> kept;
    if (heroRect)
        kept.push_back(Grown(*heroRect, hudGap));
    if (ringRect && open.empty())
        kept.push_back(Grown(*ringRect, peopleGap));
    const Rect room{{sideMargin * unit, bottomMargin * unit + hudGap},
                    {screen.x - sideMargin * unit, screen.y - topMargin * unit - hudGap}};
    const bool isWarning = queuedAnnouncements.front().messageType == AnnouncementMessageType::Warning ||
                           queuedAnnouncements.front().messageType == AnnouncementMessageType::QuickWarning;
    // A toast with a second line is drawn no smaller than that line stays readable at.
    std::vector<float> scales(std::begin(placeScales), std::end(placeScales));
    if (isWarning) {
        scales.assign(std::begin(toastScales), std::end(toastScales));
        if (line * toastScales[0] < leastReadablePixels)
            scales.insert(scales.begin(), std::min(1.0f, leastReadablePixels / line));
    }
    // Rows whose top lies no lower than `lowestTop` are tried.
    constexpr float anyTop = std::numeric_limits<float>::lowest();
    // Over the popups' dim the HUD is not read beside it, and it may stand between the HUD's bars and buttons.
    const bool overPopups = !open.empty();
    std::vector<Rect> blocked;
    bool readable = true;
    // How far below the highest place that it finds, as a share of its own height, it would rather stand centred.
    float centredLower = 0;
    // While set, only a place across the screen's middle will do: a size that finds a place only aside finds none.
    bool centredOnly = false;
    const auto placeAt = [&](const Rect& within, float lowestTop, std::span<const Rect> alsoKept,
                             std::span<const float> sizes) {
        if (overPopups) {
            blocked.assign(hud.begin(), hud.end());
            blocked.insert(blocked.end(), alsoKept.begin(), alsoKept.end());
        }
        for (const float scale : sizes) {
            if (readable && line * scale < leastReadablePixels)
                break;
            const Vec2 sized = home.Size() * scale;
            Rect rows = within;
            rows.min.y = std::max(within.min.y, std::min(within.max.y, lowestTop - sized.y));
            const std::optional<Rect> found =
                overPopups ? BannerPlace(sized, rows, {}, blocked, screen.x / 2, searchStep, centredOnly ? screen.y : 0)
                           : BannerPlace(sized, rows, hud, alsoKept, screen.x / 2, searchStep, centredLower * sized.y);
            if (found && !(centredOnly && std::abs(found->Center().x - screen.x / 2) >= 0.5f)) {
                size = scale;
                move = found->min - ScaledAboutCenter(home, scale).min;
                return true;
            }
        }
        return false;
    };
    const auto place = [&](const Rect& within, float lowestTop, std::span<const Rect> alsoKept) {
        return placeAt(within, lowestTop, alsoKept, scales);
    };
    // Best of all, well apart from the names that show, so that none reads as its second line.
    std::vector<Rect> apartFromNames = kept;
    for (const Rect& rect : peopleRects)
        apartFromNames.push_back(Grown(rect, apart));
    for (const Rect& rect : markRects)
        apartFromNames.push_back(Grown(rect, hudGap));
    for (const Rect& rect : roomyNames)
        apartFromNames.push_back(Grown(rect, apart));
    // Nor, where it finds room, does it lie on the head of anyone in view, whose name would come out under it only to
    // fade for it.
    std::vector<Rect> heads;
    if (worldInSight)
        for (const Rect& rect : roomyRects)
            heads.push_back(Grown(HeadAndChest(rect, headShare), peopleGap));
    apartFromNames.insert(apartFromNames.end(), heads.begin(), heads.end());
    if (open.empty()) {
        // News of the world, and a warning told in it, stands in the upper third of the screen, below the HUD's rows
        // along the top, over what the hero walks towards: what is read in the world there makes way for it. Only
        // where the HUD leaves no room there does it stand lower. Where the HUD's cards push news aside, it stands a
        // row lower across the middle where that is free, such as below the quest card, rather than squeezed between
        // the card and the buttons, where it reads as a part of the HUD; a warning's toast, which is gone soon, keeps
        // to the highest row.
        const float third = screen.y * 2 / 3;
        centredLower = isWarning ? 0.0f : 1.0f;
        // On the map, whose names are shared, the island that the player looks at is read as a whole: there it lies
        // in the sea beside it where the upper third leaves room.
        std::vector<Rect> offTheIsland = apartFromNames;
        if (!roomyNames.empty())
            for (const Rect& rect : roomyRects)
                offTheIsland.push_back(Grown(rect, peopleGap));
        // News stands across the middle of the screen, as a player expects it to: where the HUD's cards take the
        // middle of the highest rows, it stands lower, below them, in the upper half, rather than aside, and nearer
        // the names shown there than it would otherwise. Only where no such row leaves the middle free does it stand
        // aside.
        // Nearer the names, where it finds no room apart from them, yet off them by more than they keep clear.
        std::vector<Rect> nearNames = kept;
        for (const Rect& rect : peopleRects)
            nearNames.push_back(Grown(rect, namesGap));
        for (const Rect& rect : markRects)
            nearNames.push_back(Grown(rect, hudGap));
        nearNames.insert(nearNames.end(), heads.begin(), heads.end());
        if (!isWarning && roomyNames.empty()) {
            const auto centred = [&](std::span<const Rect> alsoKept, float scale) {
                const float was = centredLower;
                centredLower = screen.y;
                centredOnly = true;
                const Vec2 wasMove = move;
                const float wasSize = size;
                const bool found = placeAt(room, screen.y / 2, alsoKept, std::span(&scale, 1));
                centredOnly = false;
                centredLower = was;
                if (!found) {
                    move = wasMove;
                    size = wasSize;
                }
                return found;
            };
            // At the largest size at which it stands there, apart from the names if it can.
            for (const float scale : scales)
                if (centred(apartFromNames, scale) || centred(nearNames, scale))
                    return;
        }
        if ((roomyNames.empty() || !place(room, third, offTheIsland)) && !place(room, third, apartFromNames) &&
            !place(room, third, nearNames) && !place(room, third, kept) && !place(room, screen.y / 2, kept) &&
            !place(room, anyTop, kept)) {
            move = Vec2(0);
            size = 1;
        }
        return;
    }
    // A warning about what was just done in a popup is a toast above the popups, drawn over their dim, off the hero
    // and, where there is room, off the one he deals with and his name.
    Rect popup = open.front();
    for (const Rect& other : open)
        popup = {glm::min(popup.min, other.min), glm::max(popup.max, other.max)};
    Rect above = room;
    above.min.y = std::min(room.max.y, popup.max.y + hudGap);
    std::vector<Rect> people = kept;
    for (const Rect& rect : peopleRects)
        people.push_back(Grown(rect, namesGap));
    for (const Rect& rect : markRects)
        people.push_back(Grown(rect, peopleGap));
    // Where the two fill the room from side to side, it covers no more of the other than below his waist.
    std::vector<Rect> offTheirHeads = kept;
    for (const std::vector<Rect>* rects : {&peopleRects, &markRects})
        for (const Rect& rect : *rects)
            offTheirHeads.push_back(HeadAndChest(rect));
    // Best across the middle, where the toasts about a popup stand, off the people as they show: there it reads as the
    // popup's own, and the one he deals with, beside it, stays in sight.
    centredOnly = true;
    const bool centred = place(above, anyTop, apartFromNames) || place(above, anyTop, people);
    centredOnly = false;
    if (centred || place(above, anyTop, apartFromNames) || place(above, anyTop, people) ||
        place(above, anyTop, offTheirHeads) || place(above, anyTop, kept) || place(room, anyTop, kept))
        return;
    // Where even that leaves no room, as over a popup on a small phone, the dimmed HUD is kept clear without a margin.
    hud.clear();
    for (const Rect& rect : open)
        hud.push_back(Grown(rect, leastHudGap));
    for (const Rect& rect : hudRects)
        hud.push_back(Grown(rect, leastHudGap));
    if (place(above, anyTop, kept) || place(room, anyTop, kept))
        return;
    // And where nothing readable fits, its headline is what tells what failed: the line under it may come out small.
    readable = false;
    scales.assign(std::begin(toastScales), std::end(toastScales));
    if (place(above, anyTop, kept))
        return;
    move = Vec2(0);
    size = 1;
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
    return onScreen && screenRoom ? ShownRect() : std::nullopt;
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
