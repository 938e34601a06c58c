/*
 * Fills an item card with its name, art, price, headline, stats and set bonuses, coloured by
 * comparison when an equipped item is given. ShowItemCards prepares one or two cards and calls
 * SetItem, which writes the common parts and then takes the equipment or the stack path. Stat
 * lines go through AddRow, which claims the next inactive child of statList, so the order of calls
 * decides the order of rows. Both paths reuse the same text labels for different purposes, and
 * HideEmptyLabels settles at the end which of them show.
 */
#include "game/items/cards/ItemPreviewCard.h"

#include "core/Enum.h"
#include "core/Errors.h"
#include "core/Log.h"
#include "core/Text.h"
#include "domain/blueprints/SkillBlueprints.h"
#include "domain/provider/BlueprintProvider.h"
#include "domain/stats/StatsCalculator.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "game/art/lookups/ColorLookup.h"
#include "game/art/lookups/ItemImageLookup.h"
#include "game/items/ItemIcon.h"
#include "game/state/ClientState.h"
#include "game/state/hero/InventoryState.h"
#include "protocol/records/HeroDtos.h"

namespace tolvaris {

namespace {

// Ties a caption to a member of Stats, so that one loop can print a whole table.
struct StatRow {
    std::string_view label;
    int Stats::* stat;
    /// The kind of item whose headline gives this stat already.
    std::optional<ItemSpecialProperty> leftOutFor = std::nullopt;
};

// Rows appear in this order. Defense is missing because ShowHeadline deals with it for relics,
// shields and armour.
constexpr StatRow itemRows[] = {
    {"Health", &Stats::health},
    {"Attack", &Stats::attack},
    {"Spell Power", &Stats::power, ItemSpecialProperty::OffhandRelic},
    {"Attack Speed", &Stats::speed},
    {"Critical Strike Chance", &Stats::criticalChance},
    {"Bonus Critical Damage", &Stats::criticalDamage},
    {"Dodge Chance", &Stats::dodgeChance},
    {"Regeneration", &Stats::regeneration},
    {"Block Amount", &Stats::block, ItemSpecialProperty::OffhandShield},
};

// Has Defense as well, since a set bonus has no headline to carry it.
constexpr StatRow setBonusRows[] = {
    {"Health", &Stats::health},
    {"Attack", &Stats::attack},
    {"Spell Power", &Stats::power},
    {"Defense", &Stats::defense},
    {"Attack Speed", &Stats::speed},
    {"Dodge", &Stats::dodgeChance},
    {"Critical Strike Chance", &Stats::criticalChance},
    {"Critical Strike Damage", &Stats::criticalDamage},
    {"Regeneration", &Stats::regeneration},
};

// Only kinds with a name of their own are listed; GetSlotName falls back to the slot for the
// others.
constexpr std::pair<ItemSpecialProperty, std::string_view> kindNames[] = {
    {ItemSpecialProperty::OneHandedSword, "1H Sword"}, {ItemSpecialProperty::TwoHandedSword, "2H Sword"},
    {ItemSpecialProperty::OneHandedClub, "1H Club"},   {ItemSpecialProperty::TwoHandedClub, "2H Club"},
    {ItemSpecialProperty::OneHandedAxe, "1H Axe"},     {ItemSpecialProperty::TwoHandedAxe, "2H Axe"},
    {ItemSpecialProperty::TwoHandedStaff, "2H Staff"}, {ItemSpecialProperty::OffhandShield, "Shield"},
    {ItemSpecialProperty::OffhandRelic, "Relic"},      {ItemSpecialProperty::OneHandedDagger, "Dagger"},
};

// A shield reads "Shield" rather than its slot, while heavy armour has no entry above and is named
// after the slot it is worn in.
std::string GetSlotName(const ItemBlueprint& blueprint) {
    for (const auto& [kind, name] : kindNames)
        if (kind == blueprint.specialProperty)
            return std::string(name);
    return EnumName(blueprint.slot);
}

// Leaves `text` unchanged for a zero, which is how BuildString recognises a stat not worth a row.
// The format always writes the sign: 12 becomes "+12 Health".
void AppendStatText(std::string& text, std::string_view label, int value, std::string_view suffix) {
    if (value != 0)
        text += fmt::format("{:+} {}{}", value, label, suffix);
}

/// A set bonus lists several stats on one line: each stat, its number with its name, stays whole where the line wraps,
/// which then breaks only between two of them.
void AppendUnbrokenStatText(std::string& text, std::string_view label, int value) {
    constexpr std::string_view noBreakSpace = "\u00A0";
    // The plain space at the end is the only place to wrap: in "+5 Spell Power " the other two
    // spaces are unbreakable.
    if (value != 0)
        text += fmt::format("{:+}{}{} ", value, noBreakSpace, ReplaceAll(label, " ", noBreakSpace));
}

// Average damage of a hit divided by the seconds between hits, with the speed held in
// milliseconds. For 10 to 20 damage at 2000 this is 30 / (2 * 2000 / 1000) = 7.5.
float DamagePerSecond(const Stats& stats) {
    // Avoids dividing by zero for an item without a weapon speed.
    if (stats.weaponBaseSpeed == 0)
        return 0;
    // Added in 64 bits, so that two large damage values cannot overflow an int.
    const auto damage = static_cast<float>(std::int64_t{stats.weaponMinDamage} + stats.weaponMaxDamage);
    return damage / (2 * static_cast<float>(stats.weaponBaseSpeed) / 1000);
}

/// Compares what `measure` gives for each of the two.
template <class Measure>
ComparisonMark CompareItems(const EvaluatedItem& item, const EvaluatedItem* equippedItem, Measure measure) {
    // Without an equipped item there is no verdict, which is kept apart from a tie.
    if (!equippedItem)
        return ComparisonMark::NotCompared;
    const auto current = measure(item);
    const auto equipped = measure(*equippedItem);
    if (current == equipped)
        return ComparisonMark::Equal;
    // The larger value always wins, so `measure` must give something where more is better.
    return current > equipped ? ComparisonMark::Better : ComparisonMark::Worse;
}

} // namespace

// `equippedItem` may be null, which leaves the values unmarked. The client state must have been
// given through Initialize before, as the equipment path reads it.
void ItemPreviewCard::SetItem(const EvaluatedItem& item, const EvaluatedItem* equippedItem, int heroLevel,
                              HeroClass heroClass) {
    const Color rarityColor = colorLookup->GetRarityColor(item.GetRarity());
    nameLabel->SetText(fmt::format("<color=#{}>{}", rarityColor.ToHexRgb(), item.modifiedName));
    // The banner is a darker shade of the rarity colour; WithAlpha keeps its opacity equal to that
    // of the original.
    nameBanner->SetColor((rarityColor * 0.7f).WithAlpha(rarityColor.a));
    icon->SetSprite(IconOrPlaceholder(Scenes(), item, *itemImageLookup));
    backImage->SetSprite(itemImageLookup->GetRarityImage(item.GetRarity()));
    iconBack->SetSprite(backImage->GetSprite());
    frame->SetColor(rarityColor);
    iconFrame->SetColor(rarityColor);
    sellLabel->SetText(fmt::format("{} Gold", item.GoldValue()));

    // The equipment path dereferences the blueprint throughout, so equipment without one is shown
    // like a stack.
    if (item.Category() == InventoryCategory::EquipmentItem && item.blueprint)
        UpdateAsEquipmentItem(item, equippedItem, heroLevel, heroClass);
    else
        UpdateAsStackItem(item);
    // Must come last, because it judges the labels by the texts written above.
    HideEmptyLabels();
}

void ItemPreviewCard::UpdateAsEquipmentItem(const EvaluatedItem& item, const EvaluatedItem* equippedItem, int heroLevel,
                                            HeroClass heroClass) {
    // Written before ShowHeadline, which clears it again for slots that show the same text as
    // their headline.
    slotLabel->SetText(GetEquipmentSlotString(item, heroClass));
    const ComparisonMark power = CompareItems(item, equippedItem, std::mem_fn(&EvaluatedItem::itemLevel));
    // ColorTag supplies only the opening tag, so the text closes it.
    itemLevelLabel->SetText(fmt::format("{}Item Power {}</color>", ColorTag(power), item.itemLevel));

    ShowHeadline(item, equippedItem, heroClass);
    ShowStats(item, equippedItem);
    // A skill id of 0 means that the item grants no skill; any other id must be found in the
    // blueprints.
    if (item.blueprint->skillId != 0)
        AddRow(fmt::format("Skill: <color=green>{}</color>",
                           clientState->blueprintProvider->Get(item.blueprint->skillId)->name));
    if (item.set)
        ShowSet(item);

    const int requiredLevel = item.item->GetRequiredLevel();
    // Reaching the level exactly is enough: a level 10 hero sees "Requires Level 10" in white.
    requiredLevelLabel->SetColor(heroLevel >= requiredLevel ? Color::White()
                                                            : colorLookup->GetStateColor(ColorState::Inactive));
    requiredLevelLabel->SetText(fmt::format("Requires Level {}", requiredLevel));
}

// Chooses the two large lines by slot and kind. The weapon slot is tested first, then the two
// offhand kinds, then slots without a base stat, and whatever remains is treated as armour.
void ItemPreviewCard::ShowHeadline(const EvaluatedItem& item, const EvaluatedItem* equippedItem, HeroClass heroClass) {
    const Stats& stats = item.finalStats;
    const ItemSlot slot = item.blueprint->slot;
    const ItemSpecialProperty kind = item.blueprint->specialProperty;

    if (slot == ItemSlot::Weapon) {
        ShowWeaponHeadline(item, equippedItem);
    } else if (kind == ItemSpecialProperty::OffhandRelic) {
        // Spell Power stands here, so itemRows leaves it out for relics.
        primaryStat->SetText(fmt::format("{} Spell Power", stats.power));
        secondaryStat->SetText(fmt::format("{} Defense", stats.defense));
    } else if (kind == ItemSpecialProperty::OffhandShield) {
        const IStatsCalculator& statsCalculator = *clientState->statsCalculator;
        // Chance and amount come from the stats calculator rather than straight from the item's
        // stats.
        primaryStat->SetText(FormatFixed(statsCalculator.GetDisplayBlockChancePercentage(stats), 0) + "% Block Chance");
        secondaryStat->SetText(fmt::format("+{} Block Amount", statsCalculator.GetBlockAmount(stats)));
        // Both headline lines are taken by blocking, so Defense becomes a row. ShowHeadline runs
        // before ShowStats, which puts it above the other stats.
        BuildString("Defense", &Stats::defense, item, equippedItem);
    } else if (slot == ItemSlot::Neck || slot == ItemSlot::Ring || slot == ItemSlot::Mount ||
               slot == ItemSlot::Familiar) {
        // These slots have no number for a headline, so the rarity and slot name move up and the
        // small label is emptied to avoid showing them twice.
        primaryStat->SetText(GetEquipmentSlotString(item, heroClass));
        secondaryStat->SetText({});
        slotLabel->SetText({});
    } else {
        // A kind that is neither heavy nor light gives an empty text, and the label is then
        // hidden.
        primaryStat->SetText(kind == ItemSpecialProperty::HeavyArmor   ? "Heavy Armor"
                             : kind == ItemSpecialProperty::LightArmor ? "Light Armor"
                                                                       : "");
        if (!item.blueprint->CanBeEquippedByHeroClass(heroClass))
            primaryStat->SetColor({1, 0, 0, 1});
        secondaryStat->SetText(fmt::format("{} Defense", stats.defense));
    }
}

void ItemPreviewCard::ShowWeaponHeadline(const EvaluatedItem& item, const EvaluatedItem* equippedItem) {
    const Stats& stats = item.finalStats;
    const ComparisonMark damage = CompareItems(item, equippedItem, [](const EvaluatedItem& weapon) {
        // Compares at the one decimal that is displayed: 7.52 and 7.48 both round to 75 and count
        // as equal, so two equal-looking numbers never differ in colour.
        return std::nearbyint(10 * DamagePerSecond(weapon.finalStats));
    });
    primaryStat->SetText(fmt::format("{}-{} Hit Damage", stats.weaponMinDamage, stats.weaponMaxDamage));
    secondaryStat->SetText(fmt::format("{}s Speed {}({} DPS)</color>", FormatFixed(stats.weaponBaseSpeed / 1000.0, 1),
                                       ColorTag(damage), FormatFixed(DamagePerSecond(stats), 1)));
}

void ItemPreviewCard::ShowStats(const EvaluatedItem& item, const EvaluatedItem* equippedItem) {
    // A row without leftOutFor holds an empty optional, which differs from every kind and is
    // therefore never skipped.
    for (const StatRow& row : itemRows)
        if (row.leftOutFor != item.blueprint->specialProperty)
            BuildString(row.label, row.stat, item, equippedItem);
}

void ItemPreviewCard::ShowSet(const EvaluatedItem& item) {
    const int count = clientState->inventoryState->GetEquippedSetItemCount(item);
    // An empty row serves as a gap between the stats and the set.
    AddRow({});
    AddRow(fmt::format("<color=#00E6FF>{} ({}/{})</color>", item.set->name, count, item.set->totalCount));

    // Stops at the shorter list, since each bonus needs both its modifier and its item count.
    for (std::size_t i = 0; i < std::min(item.setBonusModifiers.size(), item.set->bonusCount.size()); ++i) {
        const int need = item.set->bonusCount[i];
        std::string text = fmt::format("({}) ", need);
        for (const StatRow& row : setBonusRows)
            AppendUnbrokenStatText(text, row.label, item.setBonusModifiers[i]->stats.*row.stat);
        // Bonuses not yet reached are greyed. With three pieces worn, a bonus for two keeps its
        // colour and one for four turns grey.
        AddRow(count < need ? fmt::format("<color=\"grey\">{}</color>", text) : text);
    }
}

void ItemPreviewCard::UpdateAsStackItem(const EvaluatedItem& item) {
    constexpr Color descriptionColor = Color::FromRgb(0xFFEB04);
    const bool isQuestItem = item.Category() == InventoryCategory::QuestItem;
    const std::string description = item.Description();

    primaryStat->SetText(item.modifiedName);
    // Shows the count against the stack limit, such as "5 / 20", with a limit of 0 if there is no
    // stack blueprint.
    secondaryStat->SetText(
        fmt::format("{} / {}", item.item->count, item.stackItemBlueprint ? item.stackItemBlueprint->stackSize : 0));
    slotLabel->SetText(isQuestItem ? "Quest Item"
                                   : fmt::format("{} {}", EnumName(item.GetRarity()), EnumName(item.Category())));
    // Stacks have no level requirement, so this label carries the quoted description instead.
    requiredLevelLabel->SetText(description.empty() ? "" : fmt::format("\"{}\"", description));
    requiredLevelLabel->SetColor(descriptionColor);
    tradeableLabel->SetText(isQuestItem ? "Not tradeable" : "Tradeable");
    itemLevelLabel->SetText({});
}

// Also switches labels with text back on, so a card that showed another kind of item before gets
// them back.
void ItemPreviewCard::HideEmptyLabels() {
    for (Label* label : {slotLabel, tradeableLabel, itemLevelLabel, primaryStat, secondaryStat, requiredLevelLabel})
        label->SetActive(!label->Text().empty());
}

std::string ItemPreviewCard::GetEquipmentSlotString(const EvaluatedItem& item, HeroClass heroClass) const {
    const ItemBlueprint& blueprint = *item.blueprint;
    const bool isHeld = blueprint.slot == ItemSlot::Weapon || blueprint.slot == ItemSlot::Offhand;
    // Only weapons and offhands lose their rarity colour when the class cannot use them;
    // ShowHeadline marks armour by its own label.
    const Color color = isHeld && !blueprint.CanBeEquippedByHeroClass(heroClass)
                            ? colorLookup->GetStateColor(ColorState::Inactive)
                            : colorLookup->GetRarityColor(item.item->rarity);
    return fmt::format("<color=#{}>{} {}</color>", color.ToHexRgb(), EnumName(item.item->rarity),
                       GetSlotName(blueprint));
}

std::string ItemPreviewCard::ColorTag(ComparisonMark mark) const {
    // A tie and a missing comparison look alike: both are white.
    if (mark != ComparisonMark::Better && mark != ComparisonMark::Worse)
        return "<color=white>";
    const ColorState state = mark == ComparisonMark::Better ? ColorState::Active : ColorState::Inactive;
    return fmt::format("<color=#{}>", colorLookup->GetStateColor(state).ToHexRgba());
}

// Adds a row for one stat unless this item has 0 of it, even if the equipped item has some.
void ItemPreviewCard::BuildString(std::string_view label, int Stats::* stat, const EvaluatedItem& item,
                                  const EvaluatedItem* equippedItem) {
    const auto valueOf = [stat](const EvaluatedItem& each) { return each.finalStats.*stat; };
    std::string text;
    AppendStatText(text, label, valueOf(item), "");
    if (!text.empty())
        AddRow(std::move(text), CompareItems(item, equippedItem, valueOf));
}

// Switches the list on along with its row. When no row is free, the text is dropped and the card
// stays usable.
void ItemPreviewCard::AddRow(std::string text, ComparisonMark mark) {
    statList->SetActive(true);
    if (ItemStatVisualizer* const row = GetNextStat())
        row->SetString(std::move(text), mark);
}

// An inactive row counts as free, and activating it here is what reserves it, so each call returns
// a different row.
ItemStatVisualizer* ItemPreviewCard::GetNextStat() const {
    for (const Ref<SceneObject>& row : statList->Children()) {
        if (!row->IsActiveSelf()) {
            row->SetActive(true);
            return &row->RequireComponent<ItemStatVisualizer>();
        }
    }
    Log::Info("Ran out of stats!");
    return nullptr;
}

// Shows `item` on the first card, compared with `otherItem`, which may be null. The client state
// must have a current hero, whose level and class apply to both cards.
void ShowItemCards(ItemPreviewCard& primaryCard, ItemPreviewCard& secondaryCard, const ClientState& clientState,
                   const EvaluatedItem& item, const EvaluatedItem* otherItem) {
    const int heroLevel = clientState.HeroLevel();
    const HeroClass heroClass = clientState.currentHero->heroClass;
    primaryCard.Initialize(clientState);
    primaryCard.SetItem(item, otherItem, heroLevel, heroClass);
    secondaryCard.Initialize(clientState);
    // The second card is hidden when there is nothing to put on it.
    secondaryCard.SetActive(otherItem != nullptr);
    if (otherItem)
        secondaryCard.SetItem(*otherItem, nullptr, heroLevel, heroClass);
}

} // namespace tolvaris
