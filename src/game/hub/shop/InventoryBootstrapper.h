#pragma once

#include "game/hub/shop/InventorySceneController.h"
#include "game/ui/navigation/SceneNavigation.h"

namespace tolvaris {

/// A developer's aid: put into the Inventory scene, it shows that scene without the Boot scene.
class InventoryBootstrapper final : public Component {
    void OnStarted() override {
        inventorySceneController->Initialize();
        sceneNavigation.AddLoadedScene(inventorySceneController);
        sceneNavigation.GoToScene(SceneName::Inventory);
    }

    Ref<InventorySceneController> inventorySceneController;
    SCENE_MEMBERS(InventoryBootstrapper, Component, inventorySceneController)

    SceneNavigation sceneNavigation;
};

} // namespace tolvaris
