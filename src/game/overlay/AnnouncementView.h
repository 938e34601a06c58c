#pragma once

#include "core/Cancellation.h"
#include "engine/platform/Math.h"
#include "engine/scene/Component.h"
#include "game/overlay/AnnouncementPlacement.h"
#include "game/state/IAnnouncements.h"

#include <deque>
#include <functional>
#include <optional>
#include <vector>

namespace tolvaris {

class CanvasGroup;
class Image;
class Label;

/// Plays the centre-screen banners, in game time. A banner alone is held; one with a successor makes way. While a
/// popup is open or the tutorial shows the player what to tap, which is what the player deals with, news of the world
/// waits: such a banner on screen fades out of
/// sight and its time stands still, to go on once the popups have closed, and one that is next does not begin before
/// then. A warning, which tells of what has just failed, such as a purchase in the popup, shows at once. On a screen
/// away from the World, and on the world's map, news of the world waits in the same way until the player is back, and
/// a warning stands where the screen leaves room for it. News kept waiting so long that it is stale is dropped unseen
/// rather than told late.
class AnnouncementView final : public Component, public IAnnouncements {
public:
    void AddAnnouncement(AnnouncementObject announcement) override;
    void SetReady(bool value) override;
    bool IsBusy() const override { return !queuedAnnouncements.empty(); }
    /// Where the banner covers the screen, in pixels, while one is in sight.
    std::optional<Rect> ShownRect() const;
    /// The kind of the banner in sight, while one is.
    std::optional<AnnouncementMessageType> ShownKind() const;
    /// The same while it stands in the room that a screen away from the World leaves it, over what that screen gives
    /// up for it.
    std::optional<Rect> ShownInAScreensRoom() const;
    /// Where the world's HUD has its bars, buttons, joystick and toasts this frame, in pixels: a banner keeps clear of
    /// them. Given again each frame; forgotten after it. Working it out walks all of the HUD's parts, so it is asked
    /// for only while a banner shows or waits, or once one begins later in the frame.
    void KeepClearOf(std::function<std::vector<Rect>()> hud);
    /// Where the one the player deals with in the world stands this frame, his name plate, the plates of those near
    /// enough for their names to show, and the marks over people's heads, in pixels: a banner that would cover them
    /// moves off them where it finds room clear of the HUD; and off the hero too, where it finds room clear of all
    /// that. It stands well apart from the names, so that none reads as its second line, but only as far from the
    /// marks, which read as no line of it, as from the HUD. With them, the ring on the ground round the one he deals
    /// with, which tells who that is: a banner keeps off it as off the hero while no popup is open. Given again each
    /// frame; forgotten after it. Where the hero is drawn takes a walk over all his meshes: it is asked for only while
    /// a banner shows or waits, or once one begins later in the frame.
    /// The names keep `plateGap` pixels clear around them of all that lies over the world: the banner keeps more, or a
    /// name beside it would fade for it, and then, no longer kept off, have it come back.
    void KeepClearOfPeople(std::vector<Rect> people, std::vector<Rect> marks, std::function<std::optional<Rect>()> hero,
                           std::optional<Rect> ring, float plateGap);
    /// What the player reads in the world this frame besides, in pixels, such as those in view, the marks on their
    /// plates and the map's names: a banner keeps off them too where it finds room nearby. Adds to what was given this
    /// frame; forgotten after it.
    void KeepClearWhereRoom(const std::vector<Rect>& rects);
    /// Of those, the names, such as the map's names of its areas: a banner that finds room stands as far off them as
    /// off the names of people, so that it is not read as their line. Adds to what was given this frame; forgotten
    /// after it.
    void KeepNamesApartWhereRoom(const std::vector<Rect>& names);
    /// Whether the player is on a screen away from the World this frame, and where that screen leaves room for a
    /// banner, in pixels, if it says; and where its title is, over which a banner told over a popup stands.
    void StandOnAScreen(bool onAScreen, std::optional<Rect> room, std::optional<Rect> title = std::nullopt);
    /// What the screen away from the World shows under the popups' dim this frame, in pixels: its words, over which a
    /// warning told over a popup does not lie, and its panels and icons, which it lies wholly on or over or keeps off.
    void ReadOnTheScreen(std::vector<Rect> words, std::vector<Rect> panels);
    /// Whether the world is in the player's sight this frame: on its map it is not, and news of it waits.
    void SetWorldInSight(bool inSight);

private:
    void OnLoaded() override;
    void OnLateUpdate() override;

    /// Moves and sizes the banner where its placement puts it among what it keeps clear of this frame, with its
    /// letters and the shade behind it.
    void StayClear();

    /// One waiting or on screen, with the game time at which it was posted.
    struct Queued : AnnouncementObject {
        double postedAt = 0;
        /// Stale news that went out of sight, which ends unseen.
        bool dropped = false;
    };

    /// While a popup is open or a lesson runs, for news of the world.
    bool IsHeldBack(const AnnouncementObject& announcement) const;
    /// News that has waited longer than it stays news.
    bool IsStale(const Queued& queued) const;
    /// Waits until the banner has been in sight for this long, in game time.
    Task<> InSightFor(double seconds, CancellationToken cut = {});

    void PlayNextAnnouncement();
    Task<> SetupMessage(AnnouncementObject announcement);
    void Dress(const AnnouncementObject& announcement);
    void ShowOverPopups(bool over);
    Task<> Hold(CancellationToken cut);
    void AnnouncementCompleted();

    Ref<Label> message;
    Ref<Label> subMessage;
    Ref<SceneObject> root;
    Ref<SceneObject> generalRoot;
    Ref<SceneObject> warningRoot;
    Ref<Image> black;
    /// Behind the text, so that it can be read over a busy world.
    Ref<CanvasGroup> plate;
    Color goodColor, neutralColor, warningColor;
    /// The layer of popups, and in units the room that the bars at the top and bottom take, that the banner keeps
    /// from the screen's sides, as the HUD's panels do, and from a popup.
    Ref<SceneObject> popups;
    float topMargin = 0;
    float bottomMargin = 0;
    float sideMargin = 0;
    float popupGap = 0;
    /// Kept free, in units, between the banner and the HUD's bars, cards, buttons and toasts, so that it is not read
    /// as one of them.
    float hudMargin = 0;
    SCENE_MEMBERS(AnnouncementView, Component, message, subMessage, root, generalRoot, warningRoot, black, plate,
                  goodColor, neutralColor, warningColor, popups, topMargin, bottomMargin, sideMargin, popupGap,
                  hudMargin)

    /// The first is the banner on screen, or the next to show.
    std::deque<Queued> queuedAnnouncements;
    /// Game time since the layer was first set ready.
    double clock = 0;
    CancellationSource currentCts;
    /// The whole layer's, which fades it out of sight under a popup.
    Ref<CanvasGroup> layer;
    /// The tutorial, once found.
    mutable WeakRef<Component> tutorial;
    bool ready = false;
    bool isPlaying = false;
    /// What the banner keeps clear of; all but the screen's and whether the world is in sight is given again each
    /// frame and forgotten after it.
    BannerSurroundings around;
    /// Where the HUD is, to ask for when a banner begins after the frame's HUD was given.
    std::function<std::vector<Rect>()> hudAsDrawn;
    /// Whether the HUD was asked for this frame.
    bool hudKnown = false;
    /// Where the hero is drawn, to ask for when a banner begins after the frame's people were given.
    std::function<std::optional<Rect>()> heroAsDrawn;
    /// Whether the hero was asked for this frame.
    bool heroKnown = false;
    /// Of the headline and the line under it, as the scene sets them.
    float messageFontSize = 0;
    float subMessageFontSize = 0;
};

} // namespace tolvaris
