#pragma once

#include "engine/platform/Math.h"

#include <optional>
#include <vector>

namespace tolvaris {

/// What a banner keeps clear of in one frame, in pixels, as the popups, the world's HUD and a screen away from the
/// World tell it.
struct BannerSurroundings {
    /// Every popup that is open, the ones under the top one too: they all draw over the banner.
    std::vector<Rect> popups;
    /// The world HUD's bars, buttons, joystick and toasts.
    std::vector<Rect> hud;
    /// The one the player deals with in the world, his name plate and the plates of those near enough for their names
    /// to show.
    std::vector<Rect> people;
    /// The marks over people's heads.
    std::vector<Rect> marks;
    /// What the names keep clear around them of all that lies over the world.
    float plateGap = 0;
    /// Where the hero is drawn.
    std::optional<Rect> hero;
    /// The ring on the ground round the one the player deals with.
    std::optional<Rect> ring;
    /// What else the player reads in the world, kept off where there is room: those in view, the marks on their plates
    /// and the map's names.
    std::vector<Rect> roomy;
    /// Of those, the names, which a banner stands as far off as off the names of people.
    std::vector<Rect> roomyNames;
    /// Whether the player is on a screen away from the World, the room that screen leaves for a banner, and its title.
    bool onScreen = false;
    std::optional<Rect> screenRoom;
    std::optional<Rect> screenTitle;
    /// What that screen shows under the popups' dim: its words and its panels and icons.
    std::vector<Rect> screenWords;
    std::vector<Rect> screenPanels;
    /// False on the world's map.
    bool worldInSight = true;
};

/// The room that a banner keeps, in units, as the scene sets it.
struct BannerMargins {
    /// What the bars at the top and bottom take.
    float top = 0, bottom = 0;
    /// From the screen's sides, as the HUD's panels keep.
    float side = 0;
    /// From a popup.
    float popupGap = 0;
    /// From the HUD's bars, cards, buttons and toasts, so that it is not read as one of them.
    float hud = 0;
};

/// Where a banner stands: how far its usual place moves, in pixels, and the share of its full size it is drawn at.
struct BannerStand {
    Vec2 move{0};
    float size = 1;
};

/// Finds the banner its place so that it keeps off the popups, the HUD, the people that the player reads and their
/// names. It moves out from under the open popups, a margin off the HUD, and off the people and the marks over them,
/// to the nearest place where it lies on none of them, or else above or below the popups where there is room; on a
/// screen away from the World, into the room that the screen leaves. Beside a popup where the hero and the one he
/// deals with leave no room, it shrinks further while its line stays readable, and only where even that finds none
/// does it stand lower, off the hero's head and chest.
class AnnouncementPlacement {
public:
    AnnouncementPlacement(const BannerMargins& margins, Vec2 screen);

    /// Where the banner whose place and size, neither moved nor shrunk, is `home` stands among `around`. `line` is how
    /// tall the letters of its smaller line are drawn at its full size; a warning is told in a toast.
    BannerStand Place(const Rect& home, float line, bool isWarning, const BannerSurroundings& around) const;

private:
    /// The screen, off its sides by as much as the HUD's panels keep, and `gap` pixels off the bars at its top and
    /// bottom.
    Rect Room(float gap) const;
    /// On a screen away from the World without a popup: within the room it leaves, as near its usual place as it
    /// can, shrunk to fit.
    BannerStand InTheScreensRoom(const Rect& home, const Rect& room) const;
    /// In the world and on its map: in the HUD's room below its rows along the top, with the HUD on one side of it at
    /// most and off the hero; a warning over popups stands above them.
    BannerStand OverTheWorld(const Rect& home, float line, bool isWarning, const BannerSurroundings& around) const;
    /// Where no HUD is given, or over a popup on a screen away from the World: off all that it would cover.
    BannerStand OffWhatItCovers(const Rect& home, float line, const BannerSurroundings& around) const;
    /// Over a popup on a screen away from the World: right below or above the popups, as near them as it lies on none
    /// of the screen's words and cuts none of its panels, at the largest size for which it finds such a place.
    std::optional<Vec2> BesideThePopupsOnAScreen(const Rect& home, const std::vector<Rect>& kept, const Rect& room,
                                                 float line, const BannerSurroundings& around, float& size) const;

    BannerMargins margins;
    Vec2 screen;
    /// Pixels a unit.
    float unit;
};

} // namespace tolvaris
