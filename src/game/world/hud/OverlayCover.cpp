#include "game/world/hud/OverlayCover.h"

#include "engine/scene/SceneManager.h"
#include "game/chat/ChatMessagesView.h"
#include "game/overlay/AnnouncementView.h"

namespace tolvaris {

void OverlayCover::AddTo(const SceneManager& scenes, std::vector<Rect>& taken) {
    if (!looked) {
        banners = scenes.Find<AnnouncementView>();
        chat = scenes.Find<ChatMessagesView>();
        looked = true;
    }
    if (banners)
        if (const std::optional<Rect> banner = banners->ShownRect())
            taken.push_back(*banner);
    if (chat)
        if (const std::optional<Rect> lines = chat->ShownRect())
            taken.push_back(*lines);
}

} // namespace tolvaris
