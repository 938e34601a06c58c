#pragma once

#include "core/Ref.h"
#include "engine/platform/Math.h"

#include <functional>
#include <optional>
#include <vector>

namespace tolvaris {

class AnnouncementView;
class ChatMessagesView;
class LootListView;
class SceneManager;
class SceneObject;
class PopupStack;
class TooltipManager;

/// What the overlay lays over the world now and labels in the world keep clear of: a banner, the chat's lines or its
/// open window, the chip that says the game is offline, the toasts of what the hero picks up, the cards held open over
/// the world and the open popups (of an item's popup, its cards), which would cut what they half cover. The banner in
/// turn learns from it where the HUD is, and the one the player deals with.
class OverlayCover {
public:
    /// Adds where they are, in pixels, to `taken`. The overlay's views are looked for once.
    void AddTo(const SceneManager& scenes, std::vector<Rect>& taken);
    /// Tells a banner where the HUD is, in pixels, so that it keeps off the HUD; and off the toasts of what the hero
    /// picks up, which have their own place in it. `hud` is asked only while a banner needs it.
    void ShareHud(const SceneManager& scenes, std::function<std::vector<Rect>()> hud);
    /// Tells a banner where the one the player deals with stands and his plate shows, where the marks over heads are,
    /// where the hero is and where the ring round the former lies, in pixels, so that it keeps off them; and that the
    /// plates keep `plateGap` pixels around them clear.
    void SharePeople(const SceneManager& scenes, std::vector<Rect> people, std::vector<Rect> marks,
                     std::function<std::optional<Rect>()> hero, std::optional<Rect> ring, float plateGap);
    /// Tells a banner what else is read where it would lie, in pixels, so that it keeps off that where it has room.
    void ShareWhereRoom(const SceneManager& scenes, const std::vector<Rect>& read);
    /// The same for names, which a banner keeps farther off.
    void ShareNamesWhereRoom(const SceneManager& scenes, const std::vector<Rect>& names);

private:
    void Look(const SceneManager& scenes);

    Ref<AnnouncementView> banners;
    Ref<ChatMessagesView> chat;
    Ref<LootListView> lootList;
    Ref<SceneObject> offline;
    /// The tutorial's card.
    Ref<SceneObject> hint;
    Ref<PopupStack> popups;
    Ref<TooltipManager> tooltips;
    bool looked = false;
};

} // namespace tolvaris
