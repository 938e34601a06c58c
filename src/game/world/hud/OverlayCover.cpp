#include "game/world/hud/OverlayCover.h"

#include "engine/scene/SceneManager.h"
#include "engine/ui/RectTransform.h"
#include "game/chat/ChatMessagesView.h"
#include "game/overlay/AnnouncementView.h"

#include <utility>

namespace tolvaris {

void OverlayCover::Look(const SceneManager& scenes) {
    if (std::exchange(looked, true))
        return;
    banners = scenes.Find<AnnouncementView>();
    chat = scenes.Find<ChatMessagesView>();
    offline = scenes.FindObject("Disconnected", Inactive::Include);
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
}

} // namespace tolvaris
