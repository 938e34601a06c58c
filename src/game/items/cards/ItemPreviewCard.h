#pragma once

#include "domain/Enums.h"
#include "game/items/cards/ItemStatVisualizer.h"
#include "game/state/Forward.h"

namespace tolvaris {

class ColorLookup;
class Image;
class ItemImageLookup;

/// Describes one item in full. A card is filled once; its template is "items/ItemCard".
class ItemPreviewCard final : public Component {
public:
    void Initialize(const ClientState& state) { clientState = &state; }
    /// `equippedItem`, which may be null, is what the numbers are compared with.
    void SetItem(const EvaluatedItem& item, const EvaluatedItem* equippedItem, int heroLevel, HeroClass heroClass);

private:
    void UpdateAsEquipmentItem(const EvaluatedItem& item, const EvaluatedItem* equippedItem, int heroLevel,
                               HeroClass heroClass);
    void UpdateAsStackItem(const EvaluatedItem& item);
    void ShowHeadline(const EvaluatedItem& item, const EvaluatedItem* equippedItem, HeroClass heroClass);
    void ShowWeaponHeadline(const EvaluatedItem& item, const EvaluatedItem* equippedItem);
    void ShowStats(const EvaluatedItem& item, const EvaluatedItem* equippedItem);
    void ShowSet(const EvaluatedItem& item);
    void HideEmptyLabels();

    std::string GetEquipmentSlotString(const EvaluatedItem& item, HeroClass heroClass) const;
    /// The opening tag of a number that is better, worse or neither.
    std::string ColorTag(ComparisonMark mark) const;
    /// Adds the row of a stat, unless it is 0.
    void BuildString(std::string_view label, int Stats::* stat, const EvaluatedItem& item,
                     const EvaluatedItem* equippedItem);
    void AddRow(std::string text, ComparisonMark mark = ComparisonMark::NotCompared);
    /// Switches the first unused row on; null when there is none left.
    ItemStatVisualizer* GetNextStat() const;

    Ref<Label> nameLabel, slotLabel, tradeableLabel, itemLevelLabel, primaryStat, secondaryStat, requiredLevelLabel,
        sellLabel;
    Ref<Image> nameBanner, backImage, icon, iconBack, iconFrame, frame;
    Ref<SceneObject> statList;
    std::shared_ptr<const ColorLookup> colorLookup;
    std::shared_ptr<const ItemImageLookup> itemImageLookup;
    SCENE_MEMBERS(ItemPreviewCard, Component, nameLabel, slotLabel, tradeableLabel, itemLevelLabel, primaryStat,
                  secondaryStat, requiredLevelLabel, sellLabel, nameBanner, backImage, icon, iconBack, iconFrame, frame,
                  statList, colorLookup, itemImageLookup)

    const ClientState* clientState = nullptr;
};

/// Fills a pair of cards for the current hero: `item` compared with `otherItem`, and `otherItem` by itself. Without
/// an `otherItem` the second card is hidden.
void ShowItemCards(ItemPreviewCard& primaryCard, ItemPreviewCard& secondaryCard, const ClientState& clientState,
                   const EvaluatedItem& item, const EvaluatedItem* otherItem);

} // namespace tolvaris
