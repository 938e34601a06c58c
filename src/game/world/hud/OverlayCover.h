#pragma once

#include "core/Ref.h"
#include "engine/platform/Math.h"

#include <vector>

namespace tolvaris {

class AnnouncementView;
class ChatMessagesView;
class SceneManager;
class SceneObject;
class PopupStack;
class TooltipManager;

/// What the overlay lays over the world now and labels in the world keep clear of: a banner, the chat's lines, the
/// chip that says the game is offline, the cards held open over the world and an item's card in its popup.
/// The banner in turn learns from it where the HUD is.
class OverlayCover {
public:
    /// Adds where they are, in pixels, to `taken`. The overlay's views are looked for once.
    void AddTo(const SceneManager& scenes, std::vector<Rect>& taken);
    /// Tells a banner where the HUD is, in pixels, so that when it makes way for a popup it keeps off the HUD.
    void ShareHud(const SceneManager& scenes, std::vector<Rect> hud);

private:
    void Look(const SceneManager& scenes);

    Ref<AnnouncementView> banners;
    Ref<ChatMessagesView> chat;
    Ref<SceneObject> offline;
    Ref<TooltipManager> tooltips;
    Ref<PopupStack> popups;
    bool looked = false;
};

} // namespace tolvaris
