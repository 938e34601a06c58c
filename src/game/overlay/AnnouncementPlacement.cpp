#include "game/overlay/AnnouncementPlacement.h"

#include "engine/platform/Rects.h"
#include "engine/ui/Canvas.h"
#include "game/overlay/ClearPlace.h"
#include "game/ui/Readability.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <span>

namespace tolvaris {
namespace {

/// Kept free, in pixels, around the words and panels of a screen that a warning over its popup stands beside.
constexpr float wordsGap = 8;
/// The steps, in pixels, in which a place for a banner is looked for, and the least it keeps free around the HUD.
constexpr float searchStep = 4, leastHudGap = 2;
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

/// Kept free around the names, in pixels: a pixel more than the plates keep, lest rounding have a name touch the
/// banner and fade for it, and then, no longer kept off, have it come back.
float NamesGap(const BannerSurroundings& around) {
    return std::max(peopleGap, around.plateGap + 1);
}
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

/// The nearest move of `rect` that brings it within `room`; none when it is larger.
std::optional<Vec2> MoveWithin(const Rect& rect, const Rect& room) {
    if (rect.Width() > room.Width() || rect.Height() > room.Height())
        return std::nullopt;
    return glm::clamp(rect.min, room.min, room.max - rect.Size()) - rect.min;
}

/// Adds each of `rects` to `to`, with `by` more on every side.
void AddGrown(std::vector<Rect>& to, const std::vector<Rect>& rects, float by) {
    for (const Rect& rect : rects)
        to.push_back(Grown(rect, by));
}

/// Adds `rect`, where there is one, to `to`, with `by` more on every side.
void AddGrown(std::vector<Rect>& to, const std::optional<Rect>& rect, float by) {
    if (rect)
        to.push_back(Grown(*rect, by));
}

/// The least rect that holds all of `rects`, of which there is one at least.
Rect Bounds(const std::vector<Rect>& rects) {
    Rect all = rects.front();
    for (const Rect& other : rects)
        all = Union(all, other);
    return all;
}

} // namespace

AnnouncementPlacement::AnnouncementPlacement(const BannerMargins& margins, Vec2 screen)
    : margins(margins), screen(screen), unit(Canvas::ScaleFor(screen)) {}

BannerStand AnnouncementPlacement::Place(const Rect& home, float line, bool isWarning,
                                         const BannerSurroundings& around) const {
    if (around.onScreen && around.popups.empty())
        return around.screenRoom ? InTheScreensRoom(home, *around.screenRoom) : BannerStand{};
    if (!around.onScreen && !around.hud.empty())
        return OverTheWorld(home, line, isWarning, around);
    return OffWhatItCovers(home, line, around);
}

Rect AnnouncementPlacement::Room(float gap) const {
    return {{margins.side * unit, margins.bottom * unit + gap},
            {screen.x - margins.side * unit, screen.y - margins.top * unit - gap}};
}

BannerStand AnnouncementPlacement::InTheScreensRoom(const Rect& home, const Rect& room) const {
    // The screen's slots and panels are what the player reads there: the banner keeps to the room left between them,
    // as near its usual place as it can, and shrinks to fit. Where even the smallest does not fit, it stands in the
    // middle of the room.
    for (const float scale : placeScales)
        if (const std::optional<Vec2> within = MoveWithin(ScaledAboutCenter(home, scale), room))
            return {*within, scale};
    return {room.Center() - home.Center(), placeScales[std::size(placeScales) - 1]};
}

BannerStand AnnouncementPlacement::OffWhatItCovers(const Rect& home, float line,
                                                   const BannerSurroundings& around) const {
    const std::vector<Rect>& open = around.popups;
    const auto covers = [&](const Rect& rect) { return home.Overlaps(rect); };
    const auto coversGrown = [&](float by) { return [&, by](const Rect& rect) { return covers(Grown(rect, by)); }; };
    // Beside a popup, where the room is small and the player deals with the popup, it may lie on the ring.
    const std::optional<Rect> ring = open.empty() ? around.ring : std::nullopt;
    const float hudGap = margins.hud * unit, apart = std::max(peopleGap, namesApart * unit);
    if (!(std::ranges::any_of(open, covers) || std::ranges::any_of(around.people, coversGrown(apart)) ||
          std::ranges::any_of(around.marks, coversGrown(hudGap)) ||
          std::ranges::any_of(around.hud, coversGrown(hudGap)) ||
          std::ranges::any_of(around.roomy, coversGrown(peopleGap)) ||
          std::ranges::any_of(around.roomyNames, coversGrown(peopleGap)) || (ring && coversGrown(peopleGap)(*ring)) ||
          home.max.y > screen.y - margins.top * unit - hudGap))
        return {};
    const float gap = margins.popupGap * unit;
    // The popups, the currency bar and the tab bar and the HUD's other bars, cards and buttons, with room between it
    // and them, are always kept clear; then the people that the player reads, their names and the marks of quests
    // over them; then the hero and the rest of what is read in the world, where there is room for that.
    std::vector<Rect> hud;
    AddGrown(hud, open, gap);
    AddGrown(hud, around.hud, hudGap);
    std::vector<Rect> people = hud;
    const float namesGap = NamesGap(around);
    AddGrown(people, around.people, namesGap);
    AddGrown(people, around.marks, namesGap);
    std::vector<Rect> all = people;
    // Not so close to the hero that it seems to sit on his head, nor on the ring round the one he deals with.
    AddGrown(all, around.hero, hudGap);
    AddGrown(all, ring, peopleGap);
    AddGrown(all, around.roomy, peopleGap);
    AddGrown(all, around.roomyNames, peopleGap);
    // Best of all, well apart from the people and the names; and that before keeping off the rest of the world.
    std::vector<Rect> apartFromNames = all, apartOffTheHero = hud;
    AddGrown(apartFromNames, around.people, apart);
    AddGrown(apartFromNames, around.marks, hudGap);
    AddGrown(apartFromNames, around.roomyNames, apart);
    AddGrown(apartOffTheHero, around.people, apart);
    AddGrown(apartOffTheHero, around.marks, hudGap);
    AddGrown(apartOffTheHero, around.hero, hudGap);
    AddGrown(apartOffTheHero, ring, peopleGap);
    // Beside a popup on a small phone, the hero and the one he deals with may fill the room above it from side to
    // side: then it rather stands lower, at his legs and closer to the popup, than lie across his chest.
    std::vector<Rect> atTheHerosFeet;
    if (!open.empty() && around.hero) {
        AddGrown(atTheHerosFeet, open, hudGap);
        AddGrown(atTheHerosFeet, around.hud, hudGap);
        AddGrown(atTheHerosFeet, around.people, namesGap);
        AddGrown(atTheHerosFeet, around.marks, namesGap);
        AddGrown(atTheHerosFeet, around.roomy, peopleGap);
        AddGrown(atTheHerosFeet, around.roomyNames, peopleGap);
        atTheHerosFeet.push_back(HeadAndChest(*around.hero));
    }
    // Where even that leaves no room, as beside a popup on a small phone, the HUD is kept clear without a margin.
    std::vector<Rect> tight;
    AddGrown(tight, open, gap);
    AddGrown(tight, around.hud, leastHudGap);
    // Off the tab bar as off the HUD's other bars.
    const Rect room = Room(hudGap), tightRoom = Room(0);
    float size = 1;
    std::optional<Vec2> clear;
    if (around.onScreen && !open.empty())
        clear = BesideThePopupsOnAScreen(home, hud, room, line, around, size);
    // Where the screen leaves no such place, its own title under the dim is what it may cover whole: beside the popup
    // it would lie across the slots and panels there, and cut what they read.
    if (!clear && around.onScreen && !open.empty() && around.screenTitle)
        for (const float scale : placeScales) {
            const Rect sized = ScaledAboutCenter(home, scale);
            const Vec2 shift = around.screenTitle->Center() - sized.Center();
            const Rect there{sized.min + shift, sized.max + shift};
            if (there.min.x >= around.screenTitle->min.x && there.max.x <= around.screenTitle->max.x &&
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
        return {*clear, size};
    Vec2 move(0);
    if (!open.empty()) {
        const Rect popup = Bounds(open);
        if (popup.max.y + gap + home.Height() <= screen.y - margins.top * unit)
            move.y = popup.max.y + gap - home.min.y;
        else if (popup.min.y - gap - home.Height() >= margins.bottom * unit)
            move.y = popup.min.y - gap - home.max.y;
    }
    return {move, size};
}

std::optional<Vec2> AnnouncementPlacement::BesideThePopupsOnAScreen(const Rect& home, const std::vector<Rect>& kept,
                                                                    const Rect& room, float line,
                                                                    const BannerSurroundings& around,
                                                                    float& size) const {
    const Rect popups = Bounds(around.popups);
    const float gap = margins.popupGap * unit;
    const auto fits = [&](const Rect& there) {
        const auto lies = [&](const Rect& rect) { return there.Overlaps(rect); };
        // A panel that it does not lie wholly on, it keeps off by as much as off words, or else covers whole.
        const auto cuts = [&](const Rect& panel) {
            const Rect near = Grown(panel, wordsGap), shared = there.Intersection(near);
            return shared.Width() > 0 && shared.Height() > 0 && !(there.Intersection(panel) == there) &&
                   !(shared == near);
        };
        return std::ranges::none_of(kept, lies) &&
               std::ranges::none_of(around.screenWords,
                                    [&](const Rect& word) { return lies(Grown(word, wordsGap)); }) &&
               std::ranges::none_of(around.screenPanels, cuts);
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

BannerStand AnnouncementPlacement::OverTheWorld(const Rect& home, float line, bool isWarning,
                                                const BannerSurroundings& around) const {
    const std::vector<Rect>& open = around.popups;
    const float hudGap = margins.hud * unit, apart = std::max(peopleGap, namesApart * unit);
    std::vector<Rect> hud;
    AddGrown(hud, open, hudGap);
    AddGrown(hud, around.hud, hudGap);
    // The hero is what the player watches; the ring round the one he would talk to tells who that is.
    std::vector<Rect> kept;
    AddGrown(kept, around.hero, hudGap);
    if (around.ring && open.empty())
        kept.push_back(Grown(*around.ring, peopleGap));
    const Rect room = Room(hudGap);
    // A toast with a second line is drawn no smaller than that line stays readable at.
    std::vector<float> scales(std::begin(placeScales), std::end(placeScales));
    if (isWarning) {
        scales.assign(std::begin(toastScales), std::end(toastScales));
        if (line * toastScales[0] < leastReadablePixels)
            scales.insert(scales.begin(), std::min(1.0f, leastReadablePixels / line));
    }
    Vec2 move(0);
    float size = 1;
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
    AddGrown(apartFromNames, around.people, apart);
    AddGrown(apartFromNames, around.marks, hudGap);
    AddGrown(apartFromNames, around.roomyNames, apart);
    // Nor, where it finds room, does it lie on the head of anyone in view, whose name would come out under it only to
    // fade for it.
    std::vector<Rect> heads;
    if (around.worldInSight)
        for (const Rect& rect : around.roomy)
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
        if (!around.roomyNames.empty())
            AddGrown(offTheIsland, around.roomy, peopleGap);
        // News stands across the middle of the screen, as a player expects it to: where the HUD's cards take the
        // middle of the highest rows, it stands lower, below them, in the upper half, rather than aside, and nearer
        // the names shown there than it would otherwise. Only where no such row leaves the middle free does it stand
        // aside.
        // Nearer the names, where it finds no room apart from them, yet off them by more than they keep clear.
        std::vector<Rect> nearNames = kept;
        AddGrown(nearNames, around.people, NamesGap(around));
        AddGrown(nearNames, around.marks, hudGap);
        nearNames.insert(nearNames.end(), heads.begin(), heads.end());
        if (!isWarning && around.roomyNames.empty()) {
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
                    return {move, size};
        }
        if ((around.roomyNames.empty() || !place(room, third, offTheIsland)) && !place(room, third, apartFromNames) &&
            !place(room, third, nearNames) && !place(room, third, kept) && !place(room, screen.y / 2, kept) &&
            !place(room, anyTop, kept))
            return {};
        return {move, size};
    }
    // A warning about what was just done in a popup is a toast above the popups, drawn over their dim, off the hero
    // and, where there is room, off the one he deals with and his name.
    const Rect popup = Bounds(open);
    Rect above = room;
    above.min.y = std::min(room.max.y, popup.max.y + hudGap);
    std::vector<Rect> people = kept;
    AddGrown(people, around.people, NamesGap(around));
    AddGrown(people, around.marks, peopleGap);
    // Where the two fill the room from side to side, it covers no more of the other than below his waist.
    std::vector<Rect> offTheirHeads = kept;
    for (const std::vector<Rect>* rects : {&around.people, &around.marks})
        for (const Rect& rect : *rects)
            offTheirHeads.push_back(HeadAndChest(rect));
    // Best across the middle, where the toasts about a popup stand, off the people as they show: there it reads as the
    // popup's own, and the one he deals with, beside it, stays in sight.
    centredOnly = true;
    const bool centred = place(above, anyTop, apartFromNames) || place(above, anyTop, people);
    centredOnly = false;
    if (centred || place(above, anyTop, apartFromNames) || place(above, anyTop, people) ||
        place(above, anyTop, offTheirHeads) || place(above, anyTop, kept) || place(room, anyTop, kept))
        return {move, size};
    // Where even that leaves no room, as over a popup on a small phone, the dimmed HUD is kept clear without a margin.
    hud.clear();
    AddGrown(hud, open, leastHudGap);
    AddGrown(hud, around.hud, leastHudGap);
    if (place(above, anyTop, kept) || place(room, anyTop, kept))
        return {move, size};
    // And where nothing readable fits, its headline is what tells what failed: the line under it may come out small.
    readable = false;
    scales.assign(std::begin(toastScales), std::end(toastScales));
    if (place(above, anyTop, kept))
        return {move, size};
    return {};
}

} // namespace tolvaris
