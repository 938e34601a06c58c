#pragma once

#include "core/Ref.h"
#include "engine/platform/Math.h"

#include <vector>

namespace tolvaris {

class AnnouncementView;
class ChatMessagesView;
class SceneManager;

/// What the overlay lays over the world now and labels in the world keep clear of: a banner and the chat's lines.
class OverlayCover {
public:
    /// Adds where they are, in pixels, to `taken`. The overlay's views are looked for once.
    void AddTo(const SceneManager& scenes, std::vector<Rect>& taken);

private:
    Ref<AnnouncementView> banners;
    Ref<ChatMessagesView> chat;
    bool looked = false;
};

} // namespace tolvaris
