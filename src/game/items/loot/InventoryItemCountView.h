#pragma once

#include "engine/scene/Component.h"
#include "game/state/Forward.h"

namespace tolvaris {

class Label;

/// How full the two bags are. Its template is "items/BagCounts".
class InventoryItemCountView final : public Component {
public:
    void Initialize(const InventoryState& state);
    void Refresh();

private:
    Ref<Label> itemLabel;
    Ref<Label> resourceItemLabel;
    SCENE_MEMBERS(InventoryItemCountView, Component, itemLabel, resourceItemLabel)

    const InventoryState* inventoryState = nullptr;
};

} // namespace tolvaris
