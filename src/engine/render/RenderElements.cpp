/*
 * Ties the names of elements in scene files to the component types of the renderer, in one call
 * that fills the registry it is given.
 */
#include "engine/render/RenderElements.h"

#include "engine/render/Atmosphere.h"
#include "engine/render/Camera.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Scatter.h"
#include "engine/render/Shape.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/StaticBatch.h"
#include "engine/render/Surfaces.h"
#include "engine/scene/ComponentRegistry.h"

namespace tolvaris {

void RegisterRenderElements(ComponentRegistry& registry) {
    registry.Add<Model, StaticBatch, MeshRenderer>();
    // Each kind of shape becomes an element under its own name, with the kind attribute preset to
    // that name. A kind added to the described enumeration is thus registered without a further
    // line here.
    for (const auto& kind : enumerators<ShapeKind>)
        registry.AddElement<Shape>(std::string(kind.name), {{"kind", std::string(kind.name)}});
    registry.AddElement<Camera>("Camera");
    registry.AddElement<Atmosphere>("Atmosphere");
    registry.AddElement<Ground>("Ground");
    registry.AddElement<Polygon>("Polygon");
    registry.AddElement<Ribbon>("Ribbon");
    registry.AddElement<Scatter>("Scatter");
    registry.AddElement<BlobShadow>("BlobShadow");
    registry.AddElement<SpriteRenderer>("SpriteRenderer");
    registry.AddElement<LineRenderer>("LineRenderer");
    registry.AddElement<TrailRenderer>("TrailRenderer");
    registry.AddElement<ParticleSystem>("ParticleSystem");
}

} // namespace tolvaris
