#pragma once

#include "game/ui/navigation/SceneController.h"
#include "game/ui/navigation/ScreenManager.h"

namespace tolvaris {

class HouseScreenView;
class PlaceholderScreenView;

/// The house and its rooms. A visit opens on the screen that the last one ended on.
class HouseSceneController final : public SceneController<SceneName::House> {
public:
    void Initialize();

private:
    void OnDestroyed() override { screenManager = {}; }

    Ref<HouseScreenView> houseScreenView;
    Ref<PlaceholderScreenView> craftPickScreenView, craftScreenView, buildingsScreenView, buildScreenView,
        missionsScreenView, minionsScreenView;
    SCENE_MEMBERS(HouseSceneController, Component, houseScreenView, craftPickScreenView, craftScreenView,
                  buildingsScreenView, buildScreenView, missionsScreenView, minionsScreenView)

    ScreenManager screenManager;
};

} // namespace tolvaris
