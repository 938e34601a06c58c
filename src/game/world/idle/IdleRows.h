#pragma once

#include "domain/Enums.h"
#include "domain/Forward.h"
#include "engine/scene/Component.h"

namespace tolvaris {

class ColorLookup;
class Image;
class Label;
class Sprite;

/// How many items of one rarity idle play has found.
class IdleItemCountView final : public Component {
public:
    void Initialize(Rarity rarity, std::int64_t count);

private:
    Ref<Label> label;
    Ref<Image> dot;
    std::shared_ptr<const ColorLookup> colorLookup;
    SCENE_MEMBERS(IdleItemCountView, Component, label, dot, colorLookup)
};

/// One kind of mob that idle play has fought, or would fight.
class IdleMobKillView final : public Component {
public:
    void Initialize(const MobBlueprint& mob, int count, const Sprite& mobIcon);
    /// A mob that is not `available` is above the hero's level.
    void InitializeAsInfo(const MobBlueprint& mob, bool available, const Sprite& mobIcon);

private:
    Ref<Label> label;
    Ref<Image> icon;
    std::shared_ptr<const ColorLookup> colorLookup;
    SCENE_MEMBERS(IdleMobKillView, Component, label, icon, colorLookup)
};

} // namespace tolvaris
