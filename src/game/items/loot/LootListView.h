#pragma once

#include "domain/Forward.h"
#include "engine/scene/Component.h"
#include "engine/ui/Sprite.h"

#include <vector>

namespace tolvaris {

class ColorLookup;
class CommonLookup;
class LootedItemView;

/// The column of toasts that tells what the hero has picked up. Its template is "items/LootList".
class LootListView final : public Component {
public:
    void SpawnItem(const EvaluatedItem& item, int count);
    /// Any type but "gold" and "gems" counts as energy.
    void SpawnCurrency(std::string_view type, int count);
    void SpawnXP(int count);
    /// Where the toasts lie, in pixels, each at its full size: one that is still growing or already shrinking too.
    std::vector<Rect> ToastRects() const;

private:
    void OnUpdate() override;
    /// `counted`: the toast shows the count even when it is 1.
    void Spawn(const std::string& name, const Sprite& icon, Color color, int count, bool counted = false);

    Ref<SceneObject> layoutGroup;
    Template<LootedItemView> itemPrefab;
    std::shared_ptr<const ColorLookup> colorLookup;
    /// Seconds for which a toast stays at full size.
    float showDuration = 0;
    /// Where set, the currencies show the pictures of their models, and the sprites below stand in for them elsewhere.
    std::shared_ptr<const CommonLookup> commonLookup;
    Sprite goldIcon, gemIcon, energyIcon, xpIcon;
    SCENE_MEMBERS(LootListView, Component, layoutGroup, itemPrefab, colorLookup, showDuration, commonLookup, goldIcon,
                  gemIcon, energyIcon, xpIcon)
};

} // namespace tolvaris
