#pragma once

#include "domain/Forward.h"
#include "engine/ui/Sprite.h"

namespace tolvaris {

class ItemImageLookup;
class SceneManager;

/// An item's icon. Equipment whose icon is missing gets its slot's placeholder, and such a stack gets nothing.
Sprite IconOrPlaceholder(SceneManager& scenes, const EvaluatedItem& item, const ItemImageLookup& images);

} // namespace tolvaris
