#include "game/overlay/BottomBarView.h"

#include "core/Enum.h"
#include "core/Log.h"
#include "core/Random.h"
#include "engine/scene/SceneManager.h"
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
        heldVisuals.push_back(itemVisualQueue.front());
        itemVisualQueue.pop_front();
        itemVisualTimer = Random::Range(0.25f, 0.5f);
    }
    // A card whose item is still on its way in the world waits for the toast that names it, and those after it with
    // it; their turns keep their pace, so that one that has waited flies the moment that its toast shows.
    if (!heldVisuals.empty() && popupStack->Count() == 0 && !IsLessonShown() &&
        !(isItemComing && isItemComing(*heldVisuals.front()))) {
        if (lastVisual && !lastVisual->IsDestroyed())
            lastVisual->MakeWay();
        lastVisual = Instantiate(itemVisual, &heroButton->Object());
        lastVisual->SetVisuals(*heldVisuals.front());
        heldVisuals.pop_front();
    }
}

bool BottomBarView::IsLessonShown() {
    // The tutorial's card, which often points at the Hero tab for the very item: a card rising under it would be cut.
    if (!lesson || lesson->IsDestroyed())
        lesson = Scenes().FindObject("Hint", Inactive::Include);
    return lesson && lesson->IsActiveInHierarchy() && lesson->LocalScale().x > 0;
}

} // namespace tolvaris
