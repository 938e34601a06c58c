#pragma once

#include "engine/scene/SceneObject.h"

namespace tolvaris {

/// Shows or hides the shadows that a model brings along: its <BlobShadow>s, which are all that a model casts.
void SetShadowCasting(const SceneObject& model, bool casts, Inactive inactive);

} // namespace tolvaris
