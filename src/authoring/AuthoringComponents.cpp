/*
 * Makes the component types of the authoring tools known to the registry that the caller passes
 * in, grouped by art, grid, placement, splines and wheel.
 */
#include "authoring/AuthoringComponents.h"

#include "authoring/art/CustomizationHandler.h"
#include "authoring/art/OutlineHandler.h"
#include "authoring/art/Spinner.h"
#include "authoring/grid/Grid.h"
#include "authoring/grid/GridDebugPoint.h"
#include "authoring/grid/OldPart.h"
#include "authoring/helpers/ObjectGUID.h"
#include "authoring/placement/PlacementMarkers.h"
#include "authoring/placement/PortalTag.h"
#include "authoring/splines/PathSpline.h"
#include "authoring/splines/SplineAreaFiller.h"
#include "authoring/wheel/WheelTesting3D.h"
#include "engine/scene/ComponentRegistry.h"

namespace tolvaris {

// The caller owns the registry, and nothing is kept here. A new authoring component has to be
// named in one of these lists to be added by this call.
void RegisterAuthoringComponents(ComponentRegistry& registry) {
    registry.Add<CustomizationHandler, CustomizationOption, OutlineHandler, Spinner>();
    // Grid is the component that holds slots and tiles, not the widget of the same name.
    registry.Add<Grid, GridDebugPoint, GridTest, OldPart, Tile, TileCreator>();
    registry.Add<EditorWorldObjectInstance, EditorWorldObjectInstanceRoot, ObjectGUID, PortalTag, ServerWorldObject,
                 ServerWorldObjectManager, TagsRoot>();
    registry.Add<PathSpline, SplineAreaFiller, SplineContainer>();
    registry.Add<WheelSection, WheelTesting3D>();
}

} // namespace tolvaris
