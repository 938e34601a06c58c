/*
 * Checks how a session's skills manager combines server data, equipment and its own predictions
 * into the lists of available and active skills. The tests set up the server's hero through
 * controls before Load, then act through the managers in state and read the lists back. A change
 * is checked right after the call and again once its task has been awaited, so that both the
 * prediction and its correction are covered.
 */
#include "game/state/hero/SkillsManager.h"

#include "game/state/hero/InventoryState.h"
#include "game/state/hero/ProgressionState.h"
#include "tests/game/state/SessionFixture.h"

namespace tolvaris {
namespace {

using namespace TestData;
using SkillIds = std::vector<Id<CombatSkillBlueprint>>;

class Skills : public SessionFixture {
protected:
    ISkillsManager& Manager() { return *state.skillsManager; }
    BlueprintPtr<CombatSkillBlueprint> Skill(Id<CombatSkillBlueprint> id) { return server.realm.Get(id); }

    SkillIds Available() {
        SkillIds ids;
        for (const auto& skill : Manager().AvailableSkills())
            ids.push_back(skill->id);
        return ids;
    }
};

TEST_F(Skills, WhatIsAvailableFollowsLevelPurchasesAndEquipment) {
    const Guid ring = controls.GiveItem(heroId, ringOfFire);
    controls.Edit(heroId, [&](sandbox::HeroRecord& hero) { hero.skillLevels = {{2, slash, heroId}}; });
    Load();
    EXPECT_EQ(Available(), (SkillIds{slash, kick}));
    EXPECT_EQ(Manager().GetHeroSkill(slash2), nullptr);

    state.inventoryState->EquipItem(ring);
    state.progressionState->UpdateProgression(Progression{.type = ProgressionType::Hero, .level = 5});
    // Level 5 brings in slash2, which takes the place of slash so that the list holds one level of
    // that skill. The ring adds fire at the end.
    EXPECT_EQ(Available(), (SkillIds{kick, slash2, fire}));
    for (const auto id : {CombatSkillBlueprint::AutoAttackId, kick, slash2})
        EXPECT_FALSE(Manager().IsSkillFromItem(id)) << id;
    for (const auto id : {slash, fire})
        EXPECT_TRUE(Manager().IsSkillFromItem(id)) << id;

    state.inventoryState->UnequipItem(ring);
    EXPECT_EQ(Available(), (SkillIds{kick, slash2}));
}

TEST_F(Skills, ChangesShowAtOnceAndAreUndoneOnRefusal) {
    Load();
    Await(Manager().AddActiveSkill(Skill(slash)));
    Await(Manager().AddActiveSkill(Skill(kick)));
    ExpectStoresMatchServer();

    // Takes the change as a function because the refusal has to be set before the request goes
    // out. The first expectation runs before Await and so sees the prediction; the second sees
    // what is left after the refusal.
    const auto refused = [&](const std::function<Task<>()>& change, const SkillIds& predicted, const SkillIds& after) {
        faults.Refuse("Skills_UpdateActiveSkills");
        const Task<> changing = change();
        EXPECT_EQ(Manager().ActiveSkillIds(), predicted);
        Await(changing);
        EXPECT_EQ(Manager().ActiveSkillIds(), after);
    };
    refused([&] { return Manager().AddActiveSkill(Skill(slash2)); }, {kick, slash2}, {slash, kick});
    refused([&] { return Manager().UpdateActiveSkills({Skill(fire)}); }, {fire}, {slash, kick});
    // Undoing a removal appends the skill, so {slash, kick} comes back as {kick, slash}.
    refused([&] { return Manager().RemoveActiveSkill(Skill(slash)); }, {kick}, {kick, slash});
    refused([&] { return Manager().RemoveActiveSkill(Skill(fire)); }, {kick, slash}, {kick, slash});

    Await(Manager().RemoveActiveSkill(Skill(kick)));
    EXPECT_EQ(ServerHero().activeSkills.skills, SkillIds{slash});
    ExpectStoresMatchServer();
}

TEST_F(Skills, AnUpgradeReplacesTheActiveLevelAndIsPaidFor) {
    controls.SetLevel(heroId, 5);
    controls.SetCurrency(heroId, CurrencyBlueprint::Gold, 50);
    Load();
    Await(Manager().UpdateActiveSkills({Skill(slash), Skill(kick)}));
    EXPECT_TRUE(state.CanAffordSkillUpgrade(*Manager().GetHeroSkill(slash)));

    faults.Refuse("Skills_PurchaseUpgrade");
    const auto refused = Manager().UpgradeSkill(slash);
    EXPECT_EQ(Manager().ActiveSkillIds(), (SkillIds{kick, slash2}));
    EXPECT_EQ(Await(refused), 0);
    ExpectStoresMatchServer();

    EXPECT_EQ(Await(Manager().UpgradeSkill(slash)), slash2);
    EXPECT_EQ(Available(), (SkillIds{kick, slash2}));
    ExpectStoresMatchServer();

    // With slash2 in place of slash, this call yields 0 without a request: the count of 2 is the
    // refused purchase and the accepted one.
    EXPECT_EQ(Await(Manager().UpgradeSkill(slash)), 0);
    EXPECT_EQ(faults.Count("Skills_PurchaseUpgrade"), 2);
}

} // namespace
} // namespace tolvaris
