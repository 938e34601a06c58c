#pragma once

#include "engine/scene/Component.h"
#include "protocol/records/WorldBlueprintDtos.h"

namespace tolvaris {

/// On a world object that is being edited: writes the object's pose into its record whenever it moves.
class EditingWorldObjectInstance final : public Component {
public:
    WorldObjectInstanceBlueprintDto instanceBlueprint;
    WorldObjectBlueprintDto blueprint;
    /// For the tools; this component leaves it alone.
    bool isDirty = false;
    float timeSinceTransformChanged = 0;

private:
    void OnLoaded() override { writtenPose = Object().PoseVersion(); }
    void OnUpdate() override;

    std::uint32_t writtenPose = 0;
};

} // namespace tolvaris
