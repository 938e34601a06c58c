#pragma once

#include "engine/scene/Component.h"

namespace tolvaris {

class Button;
class LootDrop;
class Slider;

/// Drops random pickups on demand, for tuning their look in the scene "LootDropTester".
class LootDropTester final : public Component {
    void OnLoaded() override;
    void OnUpdate() override;
    void QueueDrops();

    std::vector<Template<LootDrop>> templates;
    Ref<Slider> countSlider;
    Ref<Button> dropButton;
    Ref<SceneObject> source;
    Ref<SceneObject> land;
    Ref<SceneObject> target;
    float delayPerDrop = 0.2f;
    SCENE_MEMBERS(LootDropTester, Component, templates, countSlider, dropButton, source, land, target, delayPerDrop)

    std::vector<Template<LootDrop>> pending;
    float timer = 0;
};

} // namespace tolvaris
