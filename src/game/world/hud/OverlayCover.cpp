#include "game/world/hud/OverlayCover.h"

#include "engine/scene/SceneManager.h"
#include "engine/ui/RectTransform.h"
#include "game/chat/ChatMessagesView.h"
#include "game/items/loot/LootListView.h"
#include "game/overlay/AnnouncementView.h"
#include "game/overlay/TooltipManager.h"
#include "game/ui/popups/PopupStack.h"
#include "game/ui/tooltips/TooltipViewBase.h"

#include <algorithm>
#include <iterator>
#include <utility>

namespace tolvaris {

void OverlayCover::Look(const SceneManager& scenes) {
    if (std::exchange(looked, true))
        return;
    banners = scenes.Find<AnnouncementView>();
    chat = scenes.Find<ChatMessagesView>();
    lootList = scenes.Find<LootListView>();
    offline = scenes.FindObject("Disconnected", Inactive::Include);
    hint = scenes.FindObject("Hint", Inactive::Include);
    tooltips = scenes.Find<TooltipManager>();
    popups = scenes.Find<PopupStack>();
}

void OverlayCover::ShareHud(const SceneManager& scenes, std::function<std::vector<Rect>()> hud) {
    Look(scenes);
    // The toasts rise over the open chat no higher than the HUD: what it draws is only worked out while it is open.
    if (lootList && !lootList->IsDestroyed())
        lootList->StandBelow(chat && chat->OpenWindowRect() ? hud() : std::vector<Rect>{});
    if (!banners)
        return;
    banners->KeepClearOf([hud = std::move(hud), toasts = lootList] {
        std::vector<Rect> rects = hud();
        if (toasts && !toasts->IsDestroyed()) {
            const std::vector<Rect> shown = toasts->ToastRects();
            rects.insert(rects.end(), shown.begin(), shown.end());
        }
        return rects;
    });
}

void OverlayCover::SharePeople(const SceneManager& scenes, std::vector<Rect> people, std::vector<Rect> marks,
                               std::function<std::optional<Rect>()> hero, std::optional<Rect> ring, float plateGap) {
    Look(scenes);
    // The toasts keep off the ring that tells whom the hero deals with, as the banner does.
    if (lootList && !lootList->IsDestroyed()) {
        lootList->KeepOff(ring ? std::vector<Rect>{*ring} : std::vector<Rect>{});
        const std::optional<Rect> window = chat ? chat->OpenWindowRect() : std::nullopt;
        lootList->StandAbove(window ? std::optional(window->max.y) : std::nullopt);
    }
    if (banners)
        banners->KeepClearOfPeople(std::move(people), std::move(marks), std::move(hero), ring, plateGap);
}

void OverlayCover::ShareWhereRoom(const SceneManager& scenes, const std::vector<Rect>& read) {
    Look(scenes);
    if (banners)
        banners->KeepClearWhereRoom(read);
}

void OverlayCover::ShareNamesWhereRoom(const SceneManager& scenes, const std::vector<Rect>& names) {
    Look(scenes);
    if (banners)
        banners->KeepNamesApartWhereRoom(names);
}

void OverlayCover::AddTo(const SceneManager& scenes, std::vector<Rect>& taken) {
    Look(scenes);
    if (banners)
        if (const std::optional<Rect> banner = banners->ShownRect())
            taken.push_back(*banner);
    // The open window is solid: a name over it or half under it would be cut. Closed, only its lines count.
    if (chat)
        if (const std::optional<Rect> shown = chat->OpenWindowRect() ? chat->OpenWindowRect() : chat->ShownRect())
            taken.push_back(*shown);
    if (offline && offline->IsActiveInHierarchy())
        taken.push_back(RectOf(*offline).ScreenRect());
    // A toast of what the hero picks up keeps its place from the moment it starts to grow: a name under it has faded
    // out by the time it stands whole, rather than show through it, and comes back once it has gone.
    if (lootList && !lootList->IsDestroyed())
        std::ranges::copy(lootList->ToastRects(), std::back_inserter(taken));
    // The tutorial's card, like a card held over the world, would cut what it half covers.
    if (hint && hint->IsActiveInHierarchy() && hint->LocalScale().x > 0)
        taken.push_back(RectOf(*hint).ScreenRect());
    std::ranges::copy(CardsOverTheWorld(tooltips.Get(), nullptr), std::back_inserter(taken));
    // The popups lie over the world and its labels, under their dim: a label that one would cut gives way to it. An
    // item's popup spans the screen for its row of cards, so only the cards that show count.
    if (popups) {
        const std::vector<Rect> faces = OpenPopupFaces(popups->Object());
        taken.insert(taken.end(), faces.begin(), faces.end());
    }
}

} // namespace tolvaris
