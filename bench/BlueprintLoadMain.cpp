// How much longer game data takes to get from JSON into a provider than simdjson alone takes to parse it.

#include "domain/Blueprints.h"
#include "domain/provider/BlueprintProvider.h"
#include "protocol/BlueprintConversions.h"
#include "protocol/WireJson.h"

#include <benchmark/benchmark.h>
#include <fmt/format.h>
#include <simdjson.h>

#include <algorithm>
#include <chrono>

namespace tolvaris {
namespace {

/// Adds one of each of the records that a large game has most of.
void AddRecords(BlueprintCollection& data, int id) {
    ItemBlueprint item;
    item.id = id;
    item.name = fmt::format("Tempered Blade of the Marsh {}", id);
    item.icon = item.visual = "Weapons/Sword";
    item.rarities = {Rarity::Common, Rarity::Rare};
    item.stats.attack = id % 500;
    item.possibleModifiers = {1, 2, 3};
    data.Add(item);

    MobBlueprint mob;
    mob.id = id;
    mob.name = mob.pluralName = mob.view = "Bog Lurker";
    mob.skills = {1, 2};
    data.Add(mob);

    QuestBlueprint quest;
    quest.id = id;
    quest.name = fmt::format("Trouble in the Reeds {}", id);
    quest.description =
        "Something has been taking the ferryman's lanterns at night. Find it, and bring the lanterns back.";
    quest.questGiver = id % 200;
    quest.objectives = {id, id + 1};
    data.Add(quest);

    for (int copy = 0; copy < 3; ++copy) {
        WorldObjectInstanceBlueprint instance;
        instance.id = id * 3 + copy;
        instance.position = {static_cast<float>(id) * 0.137f, 0, static_cast<float>(copy) * 7.31f};
        instance.zoneId = id % 20;
        instance.areaId = id % 100;
        instance.seed = std::int64_t{id} * 2654435761;
        data.Add(instance);

        LootTableEntryBlueprint entry;
        entry.id = id * 3 + copy;
        entry.lootTableId = id / 4;
        entry.item = id;
        data.Add(entry);
    }
}

std::string MakeGameData(std::size_t bytes) {
    const auto withRecords = [](std::size_t count) {
        BlueprintCollection data;
        for (std::size_t id = 1; id <= count; ++id)
            AddRecords(data, static_cast<int>(id));
        return Json::Serialize(ToDto(data), JsonDialect::Hub);
    };
    constexpr std::size_t sample = 1000;
    return withRecords(bytes * sample / withRecords(sample).size());
}

template <class Work>
double SecondsOf(Work work) {
    const auto start = std::chrono::steady_clock::now();
    work();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

struct Timing {
    double parse = 1e9;
    double load = 1e9;
};

Timing Best(const Timing& a, const Timing& b) {
    return {std::min(a.parse, b.parse), std::min(a.load, b.load)};
}

/// The best of several rounds, with both parsers reused: a fresh one measures page faults.
Timing Measure(const std::string& json) {
    const simdjson::padded_string padded(json);
    simdjson::dom::parser parser;
    JsonDocument document;

    Timing best;
    for (int round = 0; round < 15; ++round) {
        BlueprintProvider provider;
        best.parse = std::min(best.parse, SecondsOf([&] { benchmark::DoNotOptimize(parser.parse(padded).value()); }));
        best.load = std::min(best.load, SecondsOf([&] {
                                 provider.UpdateAll(ToDomain(Json::Read<BlueprintCollectionDto>(document.Parse(json))));
                             }));
    }
    return best;
}

} // namespace
} // namespace tolvaris

int main() {
    using namespace tolvaris;
    const std::string usualData = MakeGameData(10'000'000);
    const std::string largeData = MakeGameData(40'000'000);
    // The first rounds of a process are at times a third slower; two passes in turn keep that out of the figures.
    Timing usual;
    Timing large;
    for (int pass = 0; pass < 2; ++pass) {
        usual = Best(usual, Measure(usualData));
        large = Best(large, Measure(largeData));
    }

    fmt::print("blueprints.load_ms {:.1f}\n", usual.load * 1000);
    fmt::print("blueprints.load_over_parse {:.2f}\n", usual.load / usual.parse);
    // 1 when four times the data takes four times as long.
    fmt::print("blueprints.load_growth {:.2f}\n", large.load / usual.load / 4);
}
