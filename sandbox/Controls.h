#pragma once

#include "sandbox/Realm.h"

namespace tolvaris::sandbox {

/// Changes the world from outside the rules, for tests and scripted heroes. Each operation is saved like a call;
/// a running client learns of it only where a push says so (profiles, movement, chat, groups, game data).
class Controls {
public:
    using HeroId = std::int64_t;

    explicit Controls(Realm& realm) : realm(realm) {}

    /// The server's state of a hero.
    const HeroRecord& Hero(HeroId hero) const { return realm.Find(hero); }
    /// The amount now, with regeneration.
    int Amount(HeroId hero, Id<CurrencyBlueprint> currency) const;
    /// For whatever has no operation here; `change` may call the functions of `rules/`.
    void Edit(HeroId hero, const std::function<void(HeroRecord&)>& change);

    HeroId CreateHero(std::int64_t userId, std::string_view name, HeroClass heroClass = HeroClass::Warrior);
    /// A hero that no player owns, and that does only what it is told here.
    HeroId AddScriptedHero(std::string_view name, HeroClass heroClass = HeroClass::Warrior, int level = 1);

    void SetLevel(HeroId hero, int level, int experience = 0);
    void SetCurrency(HeroId hero, Id<CurrencyBlueprint> currency, int amount);
    /// Refuses what does not fit, as does `GiveGoods`.
    Guid GiveItem(HeroId hero, Id<ItemBlueprint> item, int level = 1);
    void GiveGoods(HeroId hero, Id<StackItemBlueprint> kind, int count);
    void Equip(HeroId hero, Guid item);

    /// These three ignore prerequisites and pay no reward.
    void StartQuest(HeroId hero, Id<QuestBlueprint> quest);
    /// Leaves the quest ready to be claimed.
    void FinishObjectives(HeroId hero, Id<QuestBlueprint> quest);
    void CompleteQuest(HeroId hero, Id<QuestBlueprint> quest);

    void Place(HeroId hero, Id<AreaBlueprint> area, Vector3f position);
    /// Places the hero at a world object, moved by `offset`.
    void PlaceAt(HeroId hero, Id<WorldObjectInstanceBlueprint> instance, Vector3f offset = {});
    void Walk(HeroId hero, Vector3f to, double seconds);
    void Say(HeroId hero, std::string_view text, bool isNearby = false);
    void SetActivity(HeroId hero, HeroActivityType type);

    /// A member that does not join again within 20 s is dropped.
    void JoinGroup(HeroId hero, Id<WorldObjectInstanceBlueprint> instance);
    void LeaveGroup(HeroId hero, Id<WorldObjectInstanceBlueprint> instance);
    void StartGroupFight(HeroId hero, Id<WorldObjectInstanceBlueprint> instance);

    /// What `Server_GetServerInfo` answers: the message, the minimum version, the block.
    ServerInfoDto& ServerInfo() { return realm.serverInfo; }
    /// Replaces the game data, stamps it with the time and tells every client to fetch it.
    void PublishGameData(BlueprintCollection gameData, float updateDelaySpread = 0);

private:
    Realm& realm;
};

} // namespace tolvaris::sandbox
