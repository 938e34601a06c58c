#include "game/world/hud/OverlayCover.h"

#include "engine/scene/SceneManager.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/chat/ChatMessagesView.h"
#include "game/items/popups/ItemPreviewPopupView.h"
#include "game/overlay/AnnouncementView.h"
#include "game/overlay/TooltipManager.h"
#include "game/ui/popups/PopupBackgroundView.h"
#include "game/ui/popups/PopupStack.h"
#include "game/ui/tooltips/TooltipViewBase.h"

#include <algorithm>
#include <iterator>
#include <limits>
#include <utility>

namespace tolvaris {
namespace {

/// What a popup draws: its root, unless that only spans the screen for what it holds, and each part that it holds,
/// with what stands out of it such as a close button over its corner.
std::optional<Rect> FaceOf(const SceneObject& popup) {
    const auto* const face = popup.GetComponent<Image>();
    Rect shown = face && face->IsSolid()
                     ? RectOf(popup).ScreenRect()
                     : Rect{Vec2(std::numeric_limits<float>::max()), Vec2(std::numeric_limits<float>::lowest())};
    for (const Ref<SceneObject>& part : popup.Children())
        if (part->IsActiveSelf())
            if (RectTransform* const rect = RectTransform::Of(*part)) {
                const Rect box = rect->ScreenRect();
                shown = {glm::min(shown.min, box.min), glm::max(shown.max, box.max)};
            }
    return shown.IsEmpty() ? std::nullopt : std::optional(shown);
}

} // namespace

void OverlayCover::Look(const SceneManager& scenes) {
    if (std::exchange(looked, true))
        return;
    banners = scenes.Find<AnnouncementView>();
    chat = scenes.Find<ChatMessagesView>();
    offline = scenes.FindObject("Disconnected", Inactive::Include);
    tooltips = scenes.Find<TooltipManager>();
    popups = scenes.Find<PopupStack>();
}

void OverlayCover::ShareHud(const SceneManager& scenes, std::vector<Rect> hud) {
    Look(scenes);
    if (banners)
        banners->KeepClearOf(std::move(hud));
}

void OverlayCover::AddTo(const SceneManager& scenes, std::vector<Rect>& taken) {
    Look(scenes);
    if (banners)
        if (const std::optional<Rect> banner = banners->ShownRect())
            taken.push_back(*banner);
    if (chat)
        if (const std::optional<Rect> lines = chat->ShownRect())
            taken.push_back(*lines);
    if (offline && offline->IsActiveInHierarchy())
        taken.push_back(RectOf(*offline).ScreenRect());
    // A card held over the world would cut what it half covers.
    std::ranges::copy(CardsOverTheWorld(tooltips.Get(), nullptr), std::back_inserter(taken));
    // The popups lie over the world and its labels, under their dim: a label that one would cut gives way to it. An
    // item's popup spans the screen for its row of cards, so only the cards that show count.
    if (popups)
        for (const Ref<SceneObject>& popup : popups->Object().Children()) {
            if (!popup->IsActiveInHierarchy() || popup->GetComponent<PopupBackgroundView>() ||
                popup->LocalScale().y <= 0)
                continue;
            if (const ItemPreviewPopupView* const view = popup->GetComponent<ItemPreviewPopupView>())
                std::ranges::copy(view->ShownRects(), std::back_inserter(taken));
            else if (const std::optional<Rect> face = FaceOf(*popup))
                taken.push_back(*face);
        }
}

} // namespace tolvaris
