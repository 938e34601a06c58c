#pragma once

#include "engine/scene/Component.h"
#include "engine/ui/Sprite.h"

namespace tolvaris {

class Image;
class Label;
struct HeroPublicProfile;

/// One place in a lobby.
class HeroSlotView final : public Component {
public:
    void SetEmpty();
    void SetHero(const HeroPublicProfile& profile);

private:
    Ref<Label> nameLabel;
    Ref<Image> icon;
    /// Hidden while the slot is empty.
    Ref<SceneObject> root;
    Sprite warriorIcon;
    /// Of every class but the warrior.
    Sprite mageIcon;
    SCENE_MEMBERS(HeroSlotView, Component, nameLabel, icon, root, warriorIcon, mageIcon)
};

} // namespace tolvaris
