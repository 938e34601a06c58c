/*
 * Plays scripted heroes that walk, chat and fill up group encounters. The constructor makes one
 * from each config row with the prefix; after that `Tick` drives everything by comparing due times
 * with the realm's clock. A wanderer whose `lobby` is 0 walks between its waypoints, any other is
 * kept in its group or taken out of it by `StayInGroup`. `Recruit` is what moves a wanderer from
 * the first state to the second.
 */
#include "sandbox/Wanderers.h"

#include "core/Text.h"
#include "protocol/CombatConversions.h"
#include "sandbox/rules/Heroes.h"
#include "sandbox/rules/Movement.h"
#include "sandbox/rules/Skills.h"

namespace tolvaris::sandbox {
namespace {

constexpr std::string_view rowPrefix = "sandbox.wanderer.";
constexpr double walkingSpeed = 4;
constexpr double confirmationSeconds = 5;

Vector3f ParsePoint(std::string_view text) {
    const auto words = SplitWords(text);
    const auto coordinate = [&](int index) {
        // Checking the count first keeps the index in range, so "1 2" is refused just as "1 2 x"
        // is.
        const auto number = words.size() == 3 ? ParseNumber<float>(words[index]) : std::nullopt;
        if (!number)
            throw FormatError(fmt::format("The waypoint \"{}\" is not three numbers.", text));
        return *number;
    };
    return {coordinate(0), coordinate(1), coordinate(2)};
}

} // namespace

Wanderers::Wanderers(Realm& realm) : realm(realm), chatsAt(realm.Now().AddSeconds(20)) {
    for (const auto& row : realm.data.Blueprints().configs)
        if (row->key.starts_with(rowPrefix))
            Add(std::string_view(row->key).substr(rowPrefix.size()), *row);
}

// The row is read by position: value 0 is the class, value 1 the level, `strings` hold the
// waypoints, and the ids from index 2 on are items to wear. Five ids thus mean three items.
void Wanderers::Add(std::string_view name, const ConfigBlueprint& row) {
    const int level = row.GetValue(1, 1);
    Wanderer wanderer{controls.AddScriptedHero(name, static_cast<HeroClass>(row.GetValue(0, 0)), level)};
    for (const std::string& point : row.strings)
        wanderer.waypoints.push_back(ParsePoint(point));
    controls.Place(wanderer.heroId, At(row.ids, 1), At(wanderer.waypoints, 0));
    for (std::size_t i = 2; i < row.ids.size(); ++i)
        controls.Equip(wanderer.heroId, controls.GiveItem(wanderer.heroId, row.ids[i], level));
    controls.Edit(wanderer.heroId, [&](HeroRecord& hero) { FillWheel(realm, hero); });
    wanderers.push_back(std::move(wanderer));
}

void Wanderers::Tick(bool isPlayerAlone) {
    for (Wanderer& wanderer : wanderers)
        if (wanderer.lobby != 0)
            StayInGroup(wanderer);
        else if (realm.Now() >= wanderer.walksAt)
            Wander(wanderer);
    // Runs after the loop, so a wanderer that has just left a group can be recruited again in the
    // same tick.
    for (const auto& [instanceId, lobby] : realm.lobbies)
        Recruit(lobby.group, isPlayerAlone ? 2 : 15);
    if (realm.Now() >= chatsAt)
        Chat();
}

void Wanderers::Wander(Wanderer& wanderer) {
    // The modulo closes the round: with three waypoints, a counter raised from 2 to 3 leads back
    // to waypoint 0.
    const Vector3f goal = wanderer.waypoints[++wanderer.nextWaypoint % wanderer.waypoints.size()];
    const double seconds = goal.Distance(PositionOf(realm, realm.Find(wanderer.heroId))) / walkingSpeed;
    controls.Walk(wanderer.heroId, goal, seconds);
    // The pause is added to the walking time: 20 units take 5 seconds, so a pause of 3 starts the
    // next walk after 8.
    wanderer.walksAt = realm.Now().AddSeconds(seconds + random.Next(1, 7));
}

void Wanderers::Chat() {
    // Set even if there is nothing to say, so the config is not looked up again on every tick.
    chatsAt = realm.Now().AddSeconds(random.Next(20, 50));
    const auto lines = realm.data.GetConfig("sandbox.chatter");
    if (!wanderers.empty() && !lines->strings.empty())
        controls.Say(wanderers[random.Next(static_cast<int>(wanderers.size()))].heroId,
                     lines->strings[nextLine++ % lines->strings.size()]);
}

bool Wanderers::HasPlayer(const GroupFight& group) const {
    return std::ranges::any_of(group.heroes, [&](std::int64_t id) { return realm.Find(id).userId != scriptedUser; });
}

void Wanderers::Recruit(const GroupFight& group, double patienceSeconds) {
    if (!HasPlayer(group)) {
        // Forgetting the time makes the wait start afresh when a player next appears.
        waitingSince.erase(group.instanceId);
        return;
    }
    // Stores the present time on first sight and afterwards yields the stored one.
    DateTime& since = waitingSince.try_emplace(group.instanceId, realm.Now()).first->second;
    if ((realm.Now() - since).TotalSeconds() < patienceSeconds)
        return;
    // Restarting the wait spaces out the recruits: with a patience of 15 seconds, the second comes
    // 30 seconds after the player at the earliest.
    since = realm.Now();

    const auto instance = realm.Get(group.instanceId);
    const auto unfitness = [&](const Wanderer& wanderer) {
        const HeroRecord& hero = realm.Find(wanderer.heroId);
        // Tuples compare from the left, and false sorts before true. A free wanderer beats a busy
        // one, then the zone counts, then the level gap: one in the right zone but 10 levels off
        // beats an equal from elsewhere.
        return std::tuple(wanderer.lobby != 0, hero.Zone() != instance->zoneId,
                          std::abs(hero.Level() - instance->level));
    };
    const auto best = std::ranges::min_element(wanderers, {}, unfitness);
    // A busy wanderer comes out best only when all are busy.
    if (best == wanderers.end() || best->lobby != 0)
        return;

    // A wanderer always comes rested, and to an encounter that it has not just beaten.
    controls.Edit(best->heroId, [](HeroRecord& hero) { hero.defeated.clear(); });
    for (const auto currency : {CurrencyBlueprint::Health, CurrencyBlueprint::Energy})
        controls.SetCurrency(best->heroId, currency, realm.Get(currency)->maxAmount);
    try {
        controls.JoinGroup(best->heroId, instance->id);
    } catch (const Refusal&) {
        return; // The group is full, or its encounter gone.
    }
    controls.SetActivity(best->heroId, HeroActivityType::LookingForGroup);
    // Set only once the join has succeeded, so a refused wanderer goes on walking.
    best->lobby = instance->id;
    best->confirmsAt = realm.Now().AddSeconds(confirmationSeconds);
}

void Wanderers::StayInGroup(Wanderer& wanderer) {
    GroupFight& group = realm.lobbies[wanderer.lobby].group;
    // Without a player the wanderers leave too, rather than keep a group among themselves.
    if (!group.ContainsHero(wanderer.heroId) || !HasPlayer(group)) {
        // `std::exchange` passes on the old lobby while setting it to 0, which returns the
        // wanderer to its walk.
        controls.LeaveGroup(wanderer.heroId, std::exchange(wanderer.lobby, 0));
        controls.SetActivity(wanderer.heroId, HeroActivityType::None);
    } else if (realm.Now() >= wanderer.confirmsAt) {
        group.UpdateHero(wanderer.heroId, realm.Now());
        realm.pushed.Raise({GroupFightUpdatedDto{ToDto(group), GroupFightUpdateType::Join}});
        wanderer.confirmsAt = realm.Now().AddSeconds(confirmationSeconds);
    }
}

} // namespace tolvaris::sandbox
