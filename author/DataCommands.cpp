/*
 * Registers the commands that check game data and turn it into authoring assets and back. Their
 * actions only join the readers and writers of game data with a report and a status: a folder is
 * read into a collection or a library, which is then validated or written in the other form.
 * Reading faults surface as UsageError, whereas findings and unresolved references are printed and
 * lead to status 1.
 */
#include "author/Author.h"
#include "author/GameData.h"
#include "author/Studio.h"
#include "core/Errors.h"
#include "domain/Blueprints.h"
#include "domain/validation/BlueprintValidationContext.h"

#include <CLI/CLI.hpp>

namespace tolvaris::author {
namespace {

// A relative path, so the default holds when the tool is started from the folder that contains
// sandbox.
constexpr std::string_view starterWorld = "sandbox/world";

AssetSet LoadAssets(const std::string& folder) {
    // Without this an Error from ReadAssets would end the program with status 1. ReadWorld makes
    // the same change itself and is called directly.
    try {
        return ReadAssets(folder);
    } catch (const Error& error) {
        throw UsageError(error.what());
    }
}

/// Prints every finding with its record; answers how many there were.
std::size_t Report(const BlueprintCollection& world) {
    std::vector<BlueprintValidationLogEntry> findings;
    try {
        findings = ValidateBlueprints(world);
    } catch (const std::exception& error) {
        // A validation that breaks off counts as one finding, so `validate` still prints a total
        // and ends with 1.
        fmt::print("error: {}\n", error.what());
        return 1;
    }
    for (const BlueprintValidationLogEntry& entry : findings)
        fmt::print("{}: {}\n", entry.severity == ValidationIssueSeverity::Warning ? "warning" : "error", entry.message);
    // Warnings are included, so a single warning is enough for `validate` to end with 1.
    return findings.size();
}

} // namespace

void AddDataCommands(CLI::App& app, Action& action) {
    auto* validate = app.add_subcommand("validate", "Check the game data: every reference, count and unique value");
    auto world = std::make_shared<std::string>(starterWorld);
    auto assets = std::make_shared<std::string>();
    validate->add_option("--world", *world, "A folder of game data in the sandbox's form")->capture_default_str();
    validate->add_option("--assets", *assets, "Check a set of assets (see 'import') in place of a world folder");
    validate->callback([=, &action] {
        action = [=] {
            BlueprintCollection records;
            // A set of assets takes precedence: when both options are given, the world folder is
            // not read.
            if (!assets->empty()) {
                AssetSet set = LoadAssets(*assets);
                for (const std::string& problem : set.problems)
                    fmt::print("error: {}\n", problem);
                records = set.library.Export();
                // Broken references end the command once they are all printed; the records are not
                // validated on top of them.
                if (!set.problems.empty())
                    return 1;
            } else {
                records = ReadWorld(*world);
            }
            const std::size_t count = Report(records);
            fmt::print("{} finding{}\n", count, count == 1 ? "" : "s");
            return count == 0 ? 0 : 1;
        };
    });

    auto* import = app.add_subcommand("import", "Turn game data into authoring assets that refer to each other");
    auto importWorld = std::make_shared<std::string>(starterWorld);
    auto importTo = std::make_shared<std::string>();
    import->add_option("--world", *importWorld, "The folder of game data to read")->capture_default_str();
    import->add_option("-o,--out", *importTo, "The folder to write one file of assets per kind into")->required();
    import->callback([=, &action] {
        action = [=] {
            const BlueprintAssetLibrary library(ReadWorld(*importWorld));
            WriteAssets(library, *importTo);
            fmt::print("wrote the assets to {}\n", *importTo);
            return 0;
        };
    });

    auto* exporting = app.add_subcommand("export", "Turn authoring assets back into game data that the sandbox serves");
    auto exportFrom = std::make_shared<std::string>();
    auto exportTo = std::make_shared<std::string>();
    exporting->add_option("assets", *exportFrom, "The folder of assets")->required();
    exporting->add_option("-o,--out", *exportTo, "The world folder to write (tolvaris-sandbox --world)")->required();
    exporting->callback([=, &action] {
        action = [=] {
            const AssetSet set = LoadAssets(*exportFrom);
            // Unlike `validate`, this goes on after broken references: the game data is written
            // all the same, and only the status tells of them.
            for (const std::string& problem : set.problems)
                fmt::print("error: {}\n", problem);
            WriteWorld(set.library.Export(), *exportTo);
            fmt::print("wrote the game data to {}\n", *exportTo);
            return set.problems.empty() ? 0 : 1;
        };
    });
}

} // namespace tolvaris::author
