#pragma once

#include "engine/render/Material.h"
#include "engine/scene/Component.h"

namespace tolvaris {

/// A hero's skeleton, and the shapes on it that show the body's maps: those below it that use its material.
class BodyMeshRenderer final : public Component {
public:
    /// The copy of the material that this body's shapes share.
    Material& OwnMaterial() { return *material; }

private:
    void OnLoaded() override;

    MaterialPtr material;
    SCENE_MEMBERS(BodyMeshRenderer, Component, material)
};

} // namespace tolvaris
