#pragma once

#include "game/ui/navigation/SceneController.h"

namespace tolvaris {

/// A scene without screens, to which no control of the game leads.
class InventorySceneController final : public SceneController<SceneName::Inventory> {
public:
    void Initialize() { SetActive(false); }
};

} // namespace tolvaris
