/*
 * Looks up parts of one hero in its unsorted lists by linear search. The lookups that return
 * references go through `Found`, which turns a null result into a `notFound` refusal, while
 * `FindQuest` hands the null to its caller. The results point into the hero's own vectors, so
 * adding or removing elements can invalidate them.
 */
#include "sandbox/HeroRecord.h"

#include "sandbox/Lists.h"
#include "sandbox/Refusal.h"

namespace tolvaris::sandbox {
namespace {

template <class T>
T& Found(T* element, std::string_view otherwise) {
    Require(element, otherwise, Refusal::notFound);
    return *element;
}

} // namespace

const InventoryItem& HeroRecord::Item(Guid itemId) const {
    return Found(FindBy(items, &InventoryItem::id, itemId), "The hero has no such item.");
}

const WalletCurrencyState& HeroRecord::Currency(Id<CurrencyBlueprint> currency) const {
    return Found(FindBy(currencies, &WalletCurrencyState::currencyType, currency), "There is no such currency.");
}

WalletCurrencyState& HeroRecord::Currency(Id<CurrencyBlueprint> currency) {
    // `std::as_const` picks the other overload, which searches and refuses; the cast is allowed
    // because this hero is itself not const here.
    return const_cast<WalletCurrencyState&>(std::as_const(*this).Currency(currency));
}

const Progression& HeroRecord::Track(ProgressionType type) const {
    return Found(FindBy(tracks, &Progression::type, type), "There is no such progression.");
}

Progression& HeroRecord::Track(ProgressionType type) {
    return const_cast<Progression&>(std::as_const(*this).Track(type));
}

const QuestState* HeroRecord::FindQuest(Id<QuestBlueprint> quest) const {
    return FindBy(quests, &QuestState::blueprintId, quest);
}

QuestState* HeroRecord::FindQuest(Id<QuestBlueprint> quest) {
    return FindBy(quests, &QuestState::blueprintId, quest);
}

bool HeroRecord::Wears(Guid itemId) const {
    return Contains(equipped, itemId);
}

HeroPublicProfile HeroRecord::Profile() const {
    HeroPublicProfile profile{
        id, name, heroClass, Level(), Track(ProgressionType::MaxItemLevel).value, activeSkills.skills};
    // A worn id that is missing from `items` makes the whole profile refuse.
    for (const Guid itemId : equipped)
        profile.equippedItems.push_back(std::make_shared<InventoryItem>(Item(itemId)));
    return profile;
}

} // namespace tolvaris::sandbox
