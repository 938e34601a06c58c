#pragma once

#include "engine/anim/Tween.h"
#include "engine/scene/Component.h"

namespace tolvaris {

class Image;
class Sprite;

/// Stands for one chasing mob beside the fight button.
class MobAggroIcon final : public Component {
public:
    void Show(const Sprite& sprite);
    void Hide();

private:
    void OnLoaded() override { root->SetLocalScale(0); }

    Ref<Image> icon;
    Ref<SceneObject> root;
    SCENE_MEMBERS(MobAggroIcon, Component, icon, root)

    Tween animation;
};

} // namespace tolvaris
