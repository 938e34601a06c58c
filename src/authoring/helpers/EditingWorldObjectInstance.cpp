/*
 * Copies a moved object's position and angles into its record and times how long it has rested.
 */
#include "authoring/helpers/EditingWorldObjectInstance.h"

#include "game/state/movement/DomainVector3Extensions.h"

namespace tolvaris {

void EditingWorldObjectInstance::OnUpdate() {
    timeSinceTransformChanged += DeltaTime();
    // Storing the new version here makes a change count only once.
    if (std::exchange(writtenPose, Object().PoseVersion()) == Object().PoseVersion())
        return;
    instanceBlueprint.position = ToDto(Object().Position());
    instanceBlueprint.rotation = ToDto(Object().EulerAngles());
    timeSinceTransformChanged = 0;
}

} // namespace tolvaris
