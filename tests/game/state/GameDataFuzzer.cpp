// Whatever game data arrives, in either dialect, on its way into the game's store: read, converted, indexed by the
// provider, validated, put through the game's own checks before use, and looked up as the game does.

#include "core/Errors.h"
#include "domain/Blueprints.h"
#include "domain/validation/BlueprintValidationContext.h"
#include "domain/validation/GameDataChecks.h"
#include "game/state/blueprints/BlueprintCache.h"
#include "json/JsonError.h"
#include "protocol/BlueprintCollectionJson.h"
#include "protocol/BlueprintConversions.h"
#include "tests/fuzzing/FuzzInput.h"

using namespace tolvaris;
using fuzzing::Require;

namespace {

/// What is read is written again the same, but for "-0", which reads as the integer 0.
void CheckRewrite(const BlueprintCollectionDto& dto) {
    const std::string written = BlueprintCollectionJson::Serialize(dto);
    try {
        const std::string again = BlueprintCollectionJson::Serialize(BlueprintCollectionJson::Deserialize(written));
        Require(written == again || written.find(":-0") != std::string::npos);
    } catch (const JsonError&) {
        std::abort();
    }
}

/// The lookups of the world, the hero and the cache, which must answer whatever the records hold.
void LookUp(const BlueprintProvider& provider) {
    const BlueprintCollection& data = provider.Blueprints();
    for (const HeroClass heroClass : {HeroClass::Warrior, HeroClass::Mage, HeroClass::Hunter, HeroClass::Undefined}) {
        (void)provider.GetBaseStats(heroClass, 1);
        (void)provider.GetHeroSkills(heroClass);
    }
    (void)provider.GetConfig("server.use_blueprint_cache")->GetValue(0, 0);
    for (const auto& zone : data.zones) {
        (void)provider.GetPortalBlueprintsForZone(zone->id);
        (void)provider.GetWorldObjectsInZone(zone->id);
    }
    for (const auto& area : data.areas)
        (void)provider.GetWorldObjectsInArea(Id<AreaBlueprint>(area->id));
    for (const auto& table : data.lootTables)
        (void)provider.GetLootTableEntries(Id<LootTableBlueprint>(table->id));
    for (const auto& instance : data.worldObjectInstances) {
        try {
            (void)provider.EvaluateDynamicWorldObject(*instance, provider.Get(instance->blueprintId), instance->seed,
                                                      DateTime::FromCivil(2025, 1, 1));
        } catch (const ArgumentError&) {
            // An object that is inactive at that time.
        }
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    BlueprintCollectionDto dto;
    try {
        dto = BlueprintCollectionJson::Deserialize(std::string_view(reinterpret_cast<const char*>(data), size));
    } catch (const JsonError&) {
        return 0;
    }
    CheckRewrite(dto);

    std::unique_ptr<BlueprintProvider> provider;
    try {
        provider = std::make_unique<BlueprintProvider>(ToDomain(dto));
    } catch (const ArgumentError&) {
        // An absent list, or two records with one key.
        return 0;
    }
    // Validation reports what is wrong and never stops.
    (void)ValidateBlueprints(provider->Blueprints());
    LookUp(*provider);

    // The gate before the game uses the data: it refuses with a GameDataError, or lets through data that the game
    // can start a hero of each class on, or name why not.
    std::unique_ptr<BlueprintProvider> sound;
    try {
        sound = std::make_unique<BlueprintProvider>(ToSoundGameData(dto));
    } catch (const GameDataError&) {
        return 0;
    }
    for (const HeroClass heroClass : {HeroClass::Warrior, HeroClass::Mage, HeroClass::Hunter, HeroClass::Undefined}) {
        try {
            RequirePlayableHeroClass(*sound, heroClass);
        } catch (const GameDataError&) {
            Require(heroClass == HeroClass::Undefined || sound->GetBaseStats(heroClass, 1)->id == 0);
        }
    }
    LookUp(*sound);
    return 0;
}
