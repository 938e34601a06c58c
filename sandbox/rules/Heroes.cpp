/*
 * Creates heroes ready for play and answers requests about their profiles, wallets and
 * progression. CreateHero checks name and class, picks an id, adds the record to the realm and
 * then fills it in stages: tracks, wallet, place and starter kit. The kit comes last because it
 * goes through the ordinary Grant, EquipItem and AcceptQuest, which work on the record as filled
 * so far.
 */
#include "sandbox/rules/Heroes.h"

#include "core/Enum.h"
#include "core/Text.h"
#include "protocol/Conversions.h"
#include "sandbox/Lists.h"
#include "sandbox/rules/Items.h"
#include "sandbox/rules/Movement.h"
#include "sandbox/rules/Quests.h"
#include "sandbox/rules/Rewards.h"
#include "sandbox/rules/Skills.h"

namespace tolvaris::sandbox {
namespace {

constexpr std::int64_t firstScriptedHeroId = 1'000'001;
/// Keeps the two kinds of id apart, so that a client that confuses them is refused.
constexpr std::int64_t inventoryIdOffset = 5'000'000;

// Counts scripted heroes and players' heroes separately. The last match wins, so this relies on
// Heroes() running in rising order of id: players' ids 1, 2 and 5 give 6, and gaps are not filled.
std::int64_t NextHeroId(const Realm& realm, std::int64_t userId) {
    std::int64_t next = userId == scriptedUser ? firstScriptedHeroId : 1;
    for (const auto& [id, hero] : realm.Heroes())
        if ((hero.userId == scriptedUser) == (userId == scriptedUser))
            next = id + 1;
    return next;
}

// The lowest level among the category's upgrades, in whatever order the data lists them: 2, 1, 3
// gives 1. A category without upgrades gives 0.
int FirstCapacityLevel(const Realm& realm, InventoryCategory category) {
    std::optional<int> first;
    for (const auto& upgrade : realm.data.Blueprints().inventoryUpgrades)
        if (upgrade->category == category)
            first = std::min(first.value_or(upgrade->level), upgrade->level);
    return first.value_or(0);
}

void FillWallet(const Realm& realm, HeroRecord& hero) {
    // Currencies that replenish start full, the others at 0.
    for (const auto& currency : realm.data.Blueprints().currencies)
        hero.currencies.push_back({currency->id, currency->replenishRate > 0 ? currency->maxAmount : 0, realm.Now()});
    // Ids and values are paired by index and override the amounts above. An id without a value is
    // set to 0, even if that currency replenishes.
    const auto starter = realm.data.GetConfig("hero.starter_currencies");
    for (int i = 0; i < std::ssize(starter->ids); ++i)
        hero.Currency(starter->ids[i]).amount = starter->GetValue(i, 0);
}

void PlaceAtStart(Realm& realm, HeroRecord& hero) {
    const auto start = realm.data.GetConfig(ConfigBlueprint::Hero_StartPosition);
    // A coordinate that is missing or is no number becomes 0.
    const auto coordinate = [&](int index) { return ParseNumber<float>(start->GetString(index, "")).value_or(0); };
    hero.movement = {
        StandingAt(realm, start->GetId(0, 0), start->GetId(1, 0), {coordinate(0), coordinate(1), coordinate(2)})};
}

void GiveStarterKit(Realm& realm, HeroRecord& hero) {
    const std::string className(EnumName(hero.heroClass));
    for (const Id<ItemBlueprint> id :
         realm.data.GetConfig(std::string(ConfigBlueprint::Hero_StarterItems_HeroClass) + className)->ids) {
        // The item must be granted before it is worn, because EquipItem looks it up on the hero by
        // its id.
        const InventoryItemPtr item = RewardCollection::BuildRewardItem(1, *realm.Get(id));
        Grant(realm, hero, {.items = {item}});
        EquipItem(realm, hero, item->id);
    }
    // Runs once the whole kit is worn, since a change of equipment can cost a hero active skills.
    FillWheel(realm, hero);
    for (const Id<QuestBlueprint> id : realm.data.GetConfig(ConfigBlueprint::Hero_StarterQuests)->ids)
        if (CanAcceptQuest(realm, hero, *realm.Get(id)))
            AcceptQuest(realm, hero, id);
}

} // namespace

HeroRecord& CreateHero(Realm& realm, std::int64_t userId, std::string_view name, HeroClass heroClass) {
    // Trimmed before counting, so surrounding spaces do not help a short name. Lengths are in code
    // points: "Zoë" counts as 3, although it takes 4 bytes in UTF-8.
    name = Trim(name);
    Require(CountCodePoints(name) >= 3 && CountCodePoints(name) <= 24, "A name has 3 to 24 characters.");
    // The parameter is unsigned because bytes of non-ASCII letters would be negative in a signed
    // char and pass for control characters.
    Require(std::ranges::none_of(name, [](unsigned char c) { return c < ' '; }), "A name holds no control characters.");
    // Relies on the order of the enum: Warrior comes first and Undefined follows the last class
    // that can be chosen.
    Require(heroClass >= HeroClass::Warrior && heroClass < HeroClass::Undefined, "Choose a class.");

    const std::int64_t id = NextHeroId(realm, userId);
    // Hero 12 gets inventory 5'000'012.
    HeroRecord& hero = realm.Add({{id, userId, std::string(name), heroClass, id + inventoryIdOffset}});
    hero.tracks = {{id, ProgressionType::Hero, 1}, {id, ProgressionType::MaxItemLevel, 1}};
    for (const auto category : {InventoryCategory::EquipmentItem, InventoryCategory::Resource})
        hero.tracks.push_back({id, CapacityTrackOf(category), FirstCapacityLevel(realm, category)});
    hero.activeSkills = {.id = id, .name = "Active"};
    // Idle pay counts from the moment of creation.
    hero.lastProgress = hero.idlePaidUntil = realm.Now();
    FillWallet(realm, hero);
    PlaceAtStart(realm, hero);
    GiveStarterKit(realm, hero);
    return hero;
}

std::vector<HeroDto> GetHeroesByUser(const Realm& realm, std::int64_t userId) {
    std::vector<HeroDto> heroes;
    for (const auto& [id, hero] : realm.Heroes())
        if (hero.userId == userId)
            heroes.push_back(ToDto(hero));
    return heroes;
}

std::vector<HeroPublicProfileDto> GetPublicProfiles(const Realm& realm, const std::vector<std::int64_t>& heroIds) {
    std::vector<HeroPublicProfileDto> profiles;
    for (const std::int64_t id : heroIds)
        if (realm.Heroes().contains(id))
            profiles.push_back(ToDto(realm.Find(id).Profile()));
    return profiles;
}

WalletDto GetWallet(const Realm&, const HeroRecord& hero) {
    return {hero.id, ToDto(hero.currencies)};
}

std::vector<ProgressionDto> GetProgression(const Realm&, const HeroRecord& hero) {
    return ToDto(hero.tracks);
}

} // namespace tolvaris::sandbox
