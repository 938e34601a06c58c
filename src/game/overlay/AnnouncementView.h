#pragma once

#include "core/Cancellation.h"
#include "engine/platform/Math.h"
#include "engine/scene/Component.h"
#include "game/state/IAnnouncements.h"

#include <deque>
#include <optional>
#include <vector>

namespace tolvaris {

class CanvasGroup;
class Image;
class Label;

/// Plays the centre-screen banners, in game time. A banner alone is held; one with a successor makes way.
class AnnouncementView final : public Component, public IAnnouncements {
public:
    void AddAnnouncement(AnnouncementObject announcement) override;
    void SetReady(bool value) override;
    /// Where the banner covers the screen, in pixels, while one is shown.
    std::optional<Rect> ShownRect() const;
    /// Where the world's HUD has its bars and buttons this frame, in pixels: a banner moved off a popup keeps clear of
    /// them. Given again each frame; forgotten after it.
    void KeepClearOf(std::vector<Rect> hud);

private:
    void OnLoaded() override;
    void OnLateUpdate() override;

    /// Moves the banner out from under the open popups, to the nearest place where it lies under neither them nor the
    /// HUD, or else above or below them where there is room.
    void StayClearOfPopups();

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
    /// The layer of popups, and in units the room that the bars at the top and bottom take and that the banner keeps
    /// from a popup.
    Ref<SceneObject> popups;
    float topMargin = 0;
    float bottomMargin = 0;
    float popupGap = 0;
    SCENE_MEMBERS(AnnouncementView, Component, message, subMessage, root, generalRoot, warningRoot, black, plate,
                  goodColor, neutralColor, warningColor, popups, topMargin, bottomMargin, popupGap)

    /// The first is the banner on screen, or the next to show.
    std::deque<AnnouncementObject> queuedAnnouncements;
    CancellationSource currentCts;
    bool ready = false;
    bool isPlaying = false;
    std::vector<Rect> hudRects;
};

} // namespace tolvaris
