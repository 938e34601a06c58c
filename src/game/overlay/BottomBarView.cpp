#include "game/overlay/BottomBarView.h"

#include "core/Enum.h"
#include "core/Log.h"
#include "core/Random.h"
#include "game/overlay/InventoryItemVisual.h"
#include "game/ui/popups/IPopupStack.h"
#include "game/ui/widgets/SimpleButton.h"

namespace tolvaris {

void BottomBarView::OnLoaded() {
    const std::pair<SimpleButton*, SceneName> buttons[] = {
        {worldButton, SceneName::World}, {heroButton, SceneName::Hero}, {hubButton, SceneName::Hub},
        {houseButton, SceneName::House}, {shopButton, SceneName::Shop},
    };
    for (const auto& [button, scene] : buttons)
        subscriptions += button->clicked.Subscribe([this, scene] { sceneButtonClicked.Raise(scene); });
}

void BottomBarView::SetSelected(SceneName scene) {
    Log::Info("set selected: {}", EnumName(scene));
}

void BottomBarView::OnUpdate() {
    if (itemVisualQueue.empty()) {
        isPlaying = false;
    } else if (!isPlaying) {
        isPlaying = popupStack->Count() == 0;
        itemVisualTimer = 0.5f;
    } else if (popupStack->Count() > 0) {
        // A card would rise under the popup's dim, over whatever the screen shows there, and read as a stray tile
        // left behind: the rest wait, as the first did, until the popups are closed.
        isPlaying = false;
    } else if ((itemVisualTimer -= UnscaledDeltaTime()) < 0) {
        const EvaluatedItemPtr item = itemVisualQueue.front();
        itemVisualQueue.pop_front();
        itemVisualTimer = Random::Range(0.25f, 0.5f);
        if (lastVisual && !lastVisual->IsDestroyed())
            lastVisual->MakeWay();
        lastVisual = Instantiate(itemVisual, &heroButton->Object());
        lastVisual->SetVisuals(*item);
    }
}

} // namespace tolvaris
