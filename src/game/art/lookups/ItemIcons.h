#pragma once

#include "engine/ui/Sprite.h"

namespace tolvaris {

class SceneManager;

/// The icon "ItemIcons/<name>": a packaged picture, or else a picture that the engine's `IconStudio` draws of the model
/// that "data/ItemIconModels" gives the name, or nothing.
Sprite LoadItemIcon(SceneManager& scenes, std::string_view name);

} // namespace tolvaris
