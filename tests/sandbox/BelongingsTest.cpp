/*
 * Covers what a hero owns: starting belongings, equipment, skills, the inventory, shops,
 * experience and energy. Goods and currency are handed out through `controls`, the client then
 * spends, sells or wears them, and the result is read from the reply or from the server's own
 * record of the hero. Many tests send a call that must be refused just before one that must
 * succeed, so the second also shows that the refusal took nothing.
 */
#include "SandboxTest.h"
#include "sandbox/rules/Rewards.h"

namespace tolvaris::sandbox {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;
using testing::UnorderedElementsAre;
using Belongings = SandboxTest;

TEST_F(Belongings, ANewHeroOfAnyClassHasAllThatASessionLoads) {
    EXPECT_EQ(Ok(client.Blueprints().GetAllBlueprints()).lastUpdated, client.BlueprintTimestamp());
    for (const HeroClass heroClass : {HeroClass::Warrior, HeroClass::Mage, HeroClass::Hunter}) {
        // The blanks around the name are trimmed before it is stored. The length is judged after
        // trimming too: "  a  " below is a single letter and is refused.
        const HeroDto hero = Ok(client.Hero().CreateHero(client.UserId(), " Åsa ", heroClass));
        EXPECT_EQ(hero.name, "Åsa");
        EXPECT_EQ(Ok(client.Wallet().GetWallet(hero.id)).currencies->size(), 5u);
        EXPECT_THAT(Ok(client.Progression().GetProgression(hero.id)),
                    AllOf(testing::SizeIs(4), testing::Each(testing::Field(&ProgressionDto::level, 1))));
        EXPECT_THAT(Ok(client.Hero().GetEquippedItemIds(hero.id)),
                    ElementsAre(Ok(client.Inventory().GetInventory(hero.inventoryId)).items->at(0).id));
        EXPECT_EQ(Ok(client.Skills().GetActiveSkills(hero.id)).skills->size(), 1u);
        EXPECT_EQ(Ok(client.Quest().GetQuestState(hero.id)).questStates->size(), 1u);
        EXPECT_LT(Ok(client.Movement().GetHeroMovement(hero.id)).segments->at(0).start, Now());
        EXPECT_THAT(Ok(client.Skills().GetProgressionByHero(hero.id)), IsEmpty());
        EXPECT_THAT(Ok(client.Combat().GetDeferredCombatOutcomes(hero.id)), IsEmpty());
        EXPECT_THAT(*Ok(client.Idle().ConsumeIdle(hero.id)).mobKills, IsEmpty());
    }
    // The three heroes made here and the one the fixture provides.
    EXPECT_EQ(Ok(client.Hero().GetHeroesByUser(client.UserId())).size(), 4u);
    EXPECT_EQ(CodeOf(client.Hero().CreateHero(client.UserId(), "  a  ", HeroClass::Mage)), 400);
    EXPECT_EQ(CodeOf(client.Hero().CreateHero(client.UserId(), "Nobody", HeroClass::Undefined)), 400);
}

TEST_F(Belongings, EquippingClearsTheWayAndTellsTheOwner) {
    const Guid starter = ServerHero().equipped.at(0);
    const Guid shield = controls.GiveItem(heroId, Starter::shield);
    const Guid greatsword = controls.GiveItem(heroId, Starter::greatsword);
    Frame();
    // Collecting starts after the gifts, so the two profiles counted below belong to the two
    // equips.
    const auto& profiles = Collect(client.Hero().heroProfileUpdated);

    EXPECT_THAT(*Ok(client.Hero().EquipItem(heroId, shield)).unequippedItem, IsEmpty());
    // The shield fits beside the starting weapon, but the greatsword takes the place of both, and
    // the reply names each item it pushed out.
    EXPECT_THAT(*Ok(client.Hero().EquipItem(heroId, greatsword)).unequippedItem, UnorderedElementsAre(starter, shield));
    ASSERT_EQ(profiles.size(), 2u);
    EXPECT_EQ(profiles[1].equippedItems->at(0).id, greatsword);
    EXPECT_EQ(Ok(client.Hero().GetEquippedItem(heroId)).size(), 1u);

    // The hero owns the robe and this sword but may not wear them, which gives 400; an id that no
    // item has gives 404.
    EXPECT_EQ(CodeOf(client.Hero().EquipItem(heroId, controls.GiveItem(heroId, Starter::robe))), 400);
    EXPECT_EQ(CodeOf(client.Hero().EquipItem(heroId, controls.GiveItem(heroId, Starter::sword, 9))), 400);
    EXPECT_EQ(CodeOf(client.Hero().EquipItem(heroId, Guid::NewGuid())), 404);
}

TEST_F(Belongings, AnItemsSkillLastsAsLongAsItIsWorn) {
    controls.SetLevel(heroId, 5);
    const Guid wisp = controls.GiveItem(heroId, Starter::wisp);
    const auto skill = Record<ItemBlueprint>(Starter::wisp)->skillId;
    // Owning the item is not enough: its skill can be chosen once the item is worn, and not twice
    // at a time.
    EXPECT_EQ(CodeOf(client.Skills().UpdateActiveSkills(heroId, {skill})), 400);

    controls.Equip(heroId, wisp);
    EXPECT_EQ(CodeOf(client.Skills().UpdateActiveSkills(heroId, {skill, skill})), 400);
    Ok(client.Skills().UpdateActiveSkills(heroId, {skill, 2}));
    // Taking the item off removes its skill from the active ones and leaves skill 2 in place.
    EXPECT_THAT(*Ok(client.Hero().UnequipItem(heroId, wisp)).activeSkills->skills, ElementsAre(2));
}

TEST_F(Belongings, ASkillUpgradeIsPaidInFullOrNotAtAll) {
    controls.SetCurrency(heroId, gold, 1000);
    EXPECT_EQ(CodeOf(client.Skills().PurchaseUpgrade(heroId, 2, 2)), 400) << "level too low";
    controls.SetLevel(heroId, 10);
    // The upgrade costs two leaves, so one is refused, and neither the gold nor that leaf may be
    // gone afterwards. This requires the whole price to be checked before any of it is taken.
    controls.GiveGoods(heroId, Starter::sunleaf, 1);
    EXPECT_EQ(CodeOf(client.Skills().PurchaseUpgrade(heroId, 2, 2)), 400) << "one leaf short";
    EXPECT_EQ(controls.Amount(heroId, gold), 1000);
    EXPECT_EQ(ServerHero().items.back().count, 1);

    controls.GiveGoods(heroId, Starter::sunleaf, 1);
    const SkillUpgradeResultDto result = Ok(client.Skills().PurchaseUpgrade(heroId, 2, 2));
    // The upgraded skill takes the place of skill 2 among the active ones without a call to select
    // it.
    EXPECT_THAT(*result.activeSkills->skills, ElementsAre(102));
    EXPECT_LT(result.appliedReward->updatedCurrencies->at(0).amount, 1000);
    // A stack that is used up is still reported, with a count of 0, so that the client learns that
    // it is empty.
    EXPECT_EQ(result.appliedReward->updatedItems->at(0).count, 0);
    EXPECT_EQ(CodeOf(client.Skills().PurchaseUpgrade(heroId, 2, 2)), 400) << "bought already";
}

TEST_F(Belongings, ASaleTakesAllOfItsItemsOrNone) {
    controls.SetCurrency(heroId, gold, 0);
    const Guid sword = controls.GiveItem(heroId, Starter::sword);
    // The value has to be worked out before the sale, while the server still holds the sword. With
    // gold at 0, the amount after the sale is then exactly this value.
    const int value =
        server.realm.itemEvaluator.Evaluate(std::make_shared<InventoryItem>(ServerHero().Item(sword))).GoldValue();
    const std::int64_t inventory = ServerHero().inventoryId;

    // The second mention of the sword finds it already taken, and a worn item may not be sold. In
    // both cases the sword has to stay, or the single sale that follows would fail.
    EXPECT_EQ(CodeOf(client.Inventory().SellItems(heroId, inventory, {sword, sword})), 404);
    EXPECT_EQ(CodeOf(client.Inventory().SellItems(heroId, inventory, {sword, ServerHero().equipped[0]})), 400);
    EXPECT_EQ(Ok(client.Inventory().SellItem(heroId, inventory, sword)).amount, value);
    EXPECT_EQ(ServerHero().items.size(), 1u);
}

TEST_F(Belongings, AFullInventoryRefusesAPurchaseUntilItIsUpgraded) {
    const auto step = server.realm.data.GetInventoryUpgrade(InventoryCategory::EquipmentItem, 1);
    for (int i = 0; i < step->totalInventorySlots; ++i)
        controls.GiveItem(heroId, Starter::sword);
    const int price = Record<TradeEntryBlueprint>(1)->currencyCostAmount[0];
    // Exactly enough for one upgrade and one purchase, so the final balance of 0 shows that the
    // refused calls cost nothing.
    controls.SetCurrency(heroId, gold, step->upgradeGoldCost + price);

    EXPECT_EQ(CodeOf(client.Vendor().PurchaseProduct(heroId, Starter::trader, 1)), 400);
    EXPECT_EQ(Ok(client.Inventory().PurchaseInventoryUpgrade(heroId, step->id)).progression->level, 2);
    EXPECT_EQ(CodeOf(client.Inventory().PurchaseInventoryUpgrade(heroId, step->id)), 400);
    EXPECT_EQ(CodeOf(client.Vendor().PurchaseProduct(heroId, 0, 1)), 400) << "not in the shop";
    EXPECT_EQ(Ok(client.Vendor().PurchaseProduct(heroId, Starter::trader, 1)).appliedReward->addedItems->size(), 1u);
    EXPECT_EQ(controls.Amount(heroId, gold), 0);

    controls.SetCurrency(heroId, CurrencyBlueprint::Gems, 1000);
    // With 0 in place of a trader the shop's own products can be bought, here the first one of
    // vendor 13; the trader's entry 1 was refused that way above.
    Ok(client.Vendor().PurchaseProduct(heroId, 0, Record<VendorBlueprint>(13)->products[0]));
}

TEST_F(Belongings, GoodsFillAStackBeforeTheyStartOne) {
    const int stackSize = Record<StackItemBlueprint>(Starter::sunleaf)->stackSize;
    // One short of a full stack. Of the two leaves bought, one fills it and the other starts a new
    // stack: `updatedItems` holds the new total, `gainedStackItems` just the gain.
    controls.GiveGoods(heroId, Starter::sunleaf, stackSize - 1);
    controls.SetCurrency(heroId, gold, 1000);
    const AppliedRewardDto applied = *Ok(client.Vendor().PurchaseProduct(heroId, Starter::trader, 6)).appliedReward;

    EXPECT_EQ(applied.updatedItems->at(0).count, stackSize);
    EXPECT_EQ(applied.gainedStackItems->at(0).count, 1);
    EXPECT_EQ(applied.addedItems->at(0).count, 1);
}

TEST_F(Belongings, MuchExperienceRaisesManyLevelsButNoneBeyondTheLast) {
    // The first round climbs from level 1 to the last, 10; the second grants experience to a hero
    // already there, who must stay at 10.
    for (int round = 0; round < 2; ++round) {
        controls.Edit(heroId, [&](HeroRecord& hero) {
            Grant(server.realm, hero, {.progression = {{ProgressionType::Hero, 1'000'000}}});
        });
        EXPECT_EQ(ServerHero().Level(), 10);
    }
}

TEST_F(Belongings, GatheringCostsEnergyKeepsItsRegenerationAndWaitsForTheRespawn) {
    // The rate is in milliseconds per point of energy, and Frame takes seconds.
    const double tick = Record<CurrencyBlueprint>(energy)->replenishRate / 1000.0;
    const auto gather = Record<GatherBlueprint>(1);
    controls.SetCurrency(heroId, energy, 10);
    // One and a half ticks raise 10 to 11 and leave half a tick under way. Gathering must not
    // restart it: the half tick after it completes the next point, giving 12 less the cost, where
    // a restart would give 11 less the cost.
    Frame(1.5 * tick);
    const ConsumeGatherOutcomeDto outcome = Ok(client.Gather().ConsumeGather(heroId, Starter::herb, gather->id));
    EXPECT_EQ(outcome.updatedEnergyState->amount, 11 - gather->energyCost);
    EXPECT_FALSE(outcome.appliedReward->addedItems->empty());
    Frame(0.5 * tick);
    EXPECT_EQ(controls.Amount(heroId, energy), 12 - gather->energyCost);

    EXPECT_EQ(CodeOf(client.Gather().ConsumeGather(heroId, Starter::herb, gather->id)), 400);
    Frame(gather->respawnTime);
    // The herb has grown back, so this refusal is due to the wrong gather id alone, and it must
    // not use up the herb for the next line.
    EXPECT_EQ(CodeOf(client.Gather().ConsumeGather(heroId, Starter::herb, 5)), 400) << "a herb is no chest";
    Ok(client.Gather().ConsumeGather(heroId, Starter::herb, gather->id));
    // Two gathers of the same herb leave one entry, as this log is kept by world object.
    EXPECT_EQ(Ok(client.Logs().GetConsumedGatherLogsByWorldObject(heroId)).size(), 1u);
}

} // namespace
} // namespace tolvaris::sandbox
