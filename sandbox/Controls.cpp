/*
 * Turns each request into a direct change of a hero's record or a call to the game's rules.
 * Changes to a record go through `Edit`, which fetches it and applies the change inside one realm
 * transaction. Operations built from several others therefore run several transactions in turn.
 * Movement, chat, activity and group membership are handed to rule functions that take the realm
 * and the hero.
 */
#include "sandbox/Controls.h"

#include "protocol/CombatConversions.h"
#include "protocol/Conversions.h"
#include "sandbox/Lists.h"
#include "sandbox/rules/Groups.h"
#include "sandbox/rules/Heroes.h"
#include "sandbox/rules/Items.h"
#include "sandbox/rules/Movement.h"
#include "sandbox/rules/Rewards.h"
#include "sandbox/rules/Social.h"

namespace tolvaris::sandbox {
namespace {

void Give(const Realm& realm, HeroRecord& hero, const InventoryItemPtr& item) {
    // Grant reports what did not fit as missed items, and anything in that list becomes a refusal.
    Require(Grant(realm, hero, {.items = {item}}).missedItems.empty(), "The inventory is full.");
}

} // namespace

int Controls::Amount(HeroId hero, Id<CurrencyBlueprint> currency) const {
    return AmountOf(realm, Hero(hero), currency);
}

void Controls::Edit(HeroId hero, const std::function<void(HeroRecord&)>& change) {
    realm.Transact([&] { change(realm.Edit(hero)); });
}

Controls::HeroId Controls::CreateHero(std::int64_t userId, std::string_view name, HeroClass heroClass) {
    HeroId id = 0;
    // The namespace is needed, since the member of the same name would otherwise hide the rule
    // function. Only the id leaves the transaction.
    realm.Transact([&] { id = sandbox::CreateHero(realm, userId, name, heroClass).id; });
    return id;
}

Controls::HeroId Controls::AddScriptedHero(std::string_view name, HeroClass heroClass, int level) {
    const HeroId id = CreateHero(scriptedUser, name, heroClass);
    SetLevel(id, level);
    return id;
}

void Controls::SetLevel(HeroId hero, int level, int experience) {
    Edit(hero, [&](HeroRecord& record) {
        // Replaces the whole track, so leaving out `experience` resets it to 0.
        record.Track(ProgressionType::Hero) = {hero, ProgressionType::Hero, level, experience};
    });
}

void Controls::SetCurrency(HeroId hero, Id<CurrencyBlueprint> currency, int amount) {
    Edit(hero, [&](HeroRecord& record) { record.Currency(currency) = {currency, amount, realm.Now()}; });
}

Guid Controls::GiveItem(HeroId hero, Id<ItemBlueprint> item, int level) {
    // Built before the edit, so that its id can be returned once the item has been granted.
    const InventoryItemPtr gift = RewardCollection::BuildRewardItem(level, *realm.Get(item));
    Edit(hero, [&](HeroRecord& record) { Give(realm, record, gift); });
    return gift->id;
}

void Controls::GiveGoods(HeroId hero, Id<StackItemBlueprint> kind, int count) {
    Edit(hero, [&](HeroRecord& record) {
        Give(realm, record, RewardCollection::BuildRewardStackItem(count, *realm.Get(kind)));
    });
}

void Controls::Equip(HeroId hero, Guid item) {
    Edit(hero, [&](HeroRecord& record) { EquipItem(realm, record, item); });
}

void Controls::StartQuest(HeroId hero, Id<QuestBlueprint> quest) {
    Edit(hero, [&](HeroRecord& record) {
        Put(record.quests, &QuestState::blueprintId, QuestState::CreateFromBlueprint(*realm.Get(quest), hero));
    });
}

void Controls::FinishObjectives(HeroId hero, Id<QuestBlueprint> quest) {
    QuestState finished{hero, quest};
    // Progress holds one number for each objective, in the blueprint's order: limits of 5 and 1
    // give 5, 1.
    for (const auto objective : realm.Get(quest)->objectives)
        finished.progress.push_back(realm.Get(objective)->GetProgressLimit());
    Edit(hero, [&](HeroRecord& record) { Put(record.quests, &QuestState::blueprintId, finished); });
}

void Controls::CompleteQuest(HeroId hero, Id<QuestBlueprint> quest) {
    // Must come first: it puts the quest into the record, and the next step uses the result of
    // FindQuest without a check. Setting the claimed flag directly is what bypasses the reward.
    FinishObjectives(hero, quest);
    Edit(hero, [&](HeroRecord& record) { record.FindQuest(quest)->claimed = true; });
}

void Controls::Place(HeroId hero, Id<AreaBlueprint> area, Vector3f position) {
    // The single standing entry replaces all earlier movement, so a walk in progress is dropped.
    // The zone comes from the area's blueprint.
    Edit(hero,
         [&](HeroRecord& record) { record.movement = {StandingAt(realm, realm.Get(area)->zoneId, area, position)}; });
    // Follows the edit and looks the hero up again, so that the new position is what gets
    // announced.
    AnnounceMovement(realm, Hero(hero), true);
}

void Controls::PlaceAt(HeroId hero, Id<WorldObjectInstanceBlueprint> instance, Vector3f offset) {
    Place(hero, realm.Get(instance)->areaId, realm.Get(instance)->position + offset);
}

void Controls::Walk(HeroId hero, Vector3f to, double seconds) {
    Edit(hero, [&](HeroRecord& record) {
        // One stretch that ends `seconds` from its start. It is sent with the hero's present zone
        // and area; none is looked up for the destination.
        MoveHeroByOffset(realm, record,
                         {{.endOffset = seconds, .to = ToDto(to), .zoneId = record.Zone(), .areaId = record.Area()}});
    });
}

void Controls::Say(HeroId hero, std::string_view text, bool isNearby) {
    SendMessage(realm, Hero(hero), {.zoneId = Hero(hero).Zone(), .message = std::string(text), .isNearby = isNearby});
}

void Controls::SetActivity(HeroId hero, HeroActivityType type) {
    UpdateHeroActivity(realm, Hero(hero), type);
}

void Controls::JoinGroup(HeroId hero, Id<WorldObjectInstanceBlueprint> instance) {
    sandbox::JoinGroup(realm, Hero(hero), instance);
}

void Controls::LeaveGroup(HeroId hero, Id<WorldObjectInstanceBlueprint> instance) {
    sandbox::LeaveGroup(realm, Hero(hero), instance);
}

void Controls::StartGroupFight(HeroId hero, Id<WorldObjectInstanceBlueprint> instance) {
    realm.Transact([&] { sandbox::StartGroupFight(realm, Hero(hero), ToDto(realm.lobbies[instance].group)); });
}

void Controls::PublishGameData(BlueprintCollection gameData, float updateDelaySpread) {
    // Keeps the stamp strictly increasing even when the clock has not moved: a second publication
    // at the same moment T is stamped one tick after T.
    gameData.lastUpdated = std::max(realm.Now(), realm.data.Blueprints().lastUpdated.AddTicks(1));
    realm.data.UpdateAll(std::move(gameData));
    // Raised after the data is replaced, so a client that fetches at once finds the new data. The
    // version is increased first, so version 4 announces 5.
    realm.pushed.Raise({BlueprintsRefreshedDto{++realm.serverInfo.blueprintVersion, updateDelaySpread}});
}

} // namespace tolvaris::sandbox
