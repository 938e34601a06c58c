#pragma once

#include "engine/scene/Component.h"
#include "game/art/gradients/GradientPack.h"

#include <boost/describe/enum.hpp>

namespace tolvaris {

BOOST_DEFINE_ENUM_CLASS(OptionSlot, Hair, LeftShoulder, RightShoulder, Wrists, Shirt, Pants, Shoes, Misc)
BOOST_DEFINE_ENUM_CLASS(OptionType, BodyTexture, ToggleableObject)

/// One layer of a body's textures.
struct CustomizationBakeEntry {
    /// Higher ones cover lower ones.
    int priority = 0;
    TexturePtr valueTexture;
    TexturePtr normalTexture;
    GradientObjectPtr gradient;
};

struct CustomizationBakeStack {
    std::vector<CustomizationBakeEntry> entries;
};

/// Something that a character may wear: its own object, or a layer that is painted on the body.
class CustomizationOption final : public Component {
public:
    OptionSlot slot = OptionSlot::Hair;
    bool customizationActive = false;
    int gradientIndex = 0;

    /// Shows or hides the objects that depend on this option, and adds its layer if it is an active one.
    void OnCollectCustomizations(CustomizationBakeStack& stack);

private:
    std::string name;
    OptionType type = OptionType::BodyTexture;
    GradientPackPtr gradients;
    int priorityOffset = 0;
    /// Hidden while the option is active.
    std::vector<WeakRef<SceneObject>> hideObjects;
    TexturePtr valueTexture;
    TexturePtr normalTexture;
    SCENE_MEMBERS(CustomizationOption, Component, slot, name, customizationActive, gradientIndex, type, gradients,
                  priorityOffset, hideObjects, valueTexture, normalTexture)
};

} // namespace tolvaris
