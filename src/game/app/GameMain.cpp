/*
 * Starts the client: it fills the configs and engine settings with defaults, lets command-line
 * options overwrite them, then builds the application and runs it. The options write straight into
 * those two objects, so parsing has to end before Application reads them. An exception thrown
 * while the game runs is logged and becomes a failing exit code.
 */
#include "core/Log.h"
#include "game/app/Application.h"

#include <CLI/CLI.hpp>

#include <cstdlib>

using namespace tolvaris;

namespace {

// Compares exactly: "offscreen" gives true, while "Offscreen" or an unset variable gives false and
// so a window.
bool IsOffscreenAskedFor() {
    const char* const driver = std::getenv("SDL_VIDEODRIVER");
    return driver && std::string_view(driver) == "offscreen";
}

} // namespace

int main(int argc, char** argv) {
    GlobalConfigs configs;
    EngineSettings settings;
    settings.platform.graphics = IsOffscreenAskedFor() ? GraphicsMode::Offscreen : GraphicsMode::Window;
    settings.platform.handleSignals = true;

    CLI::App options("Tolvaris, an online role-playing game.", "tolvaris");
    // Defaults reach only options added afterwards, so this comes first. With TakeLast, "--server
    // a --server b" connects to b.
    options.option_defaults()->always_capture_default()->multi_option_policy(CLI::MultiOptionPolicy::TakeLast);
    options.set_version_flag("--version", configs.ClientVersionWithMinor());
    options.add_option("--server", configs.serverBaseUrl, "The game server, as HOST[:PORT]");
    options.add_option("--account-server", configs.accountServerBaseUrl, "The account service, as HOST[:PORT]");
    options.add_option("--title-id", configs.titleId, "The game's title at the account service");
    options.add_option("--ca-file", configs.caFile, "More authorities to trust, as PEM")->check(CLI::ExistingFile);
    options.add_flag_callback("--no-tls", [&] { configs.useSecureConnection = false; }, "Connect without encryption");
    options.add_option("--data-dir", settings.platform.dataFolder,
                       "Where the account, settings and cache are kept (default: the user's data folder)");
    // Returns from main on a bad option, and also after --help or --version.
    CLI11_PARSE(options, argc, argv);

    // Held until main returns, so the catch block's message still reaches the console.
    const Subscription console = Log::PrintToConsole();
    try {
        // Filled in only after parsing, so that --data-dir wins.
        if (settings.platform.dataFolder.empty())
            settings.platform.dataFolder = Platform::DefaultDataFolder("tolvaris");
        Application(settings, configs).Run();
    } catch (const std::exception& error) {
        Log::Error("{}", error.what());
        return EXIT_FAILURE;
    }
}
