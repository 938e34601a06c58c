/*
 * Starts the server from the command line: the arguments fill the settings of the transport and of
 * the server, the world is loaded, and the transport runs until it stops. A standard exception on
 * the way is printed to stderr and gives exit code 1.
 */
#include "core/Log.h"
#include "net/SocketServer.h"
#include "sandbox/SandboxServer.h"
#include "sandbox/StarterWorld.h"

#include <CLI/CLI.hpp>

#include <cstdio>

int main(int argc, char** argv) {
    using namespace tolvaris;

    SocketServer::Options socket{.port = 5180, .stopOnSignals = true};
    sandbox::SandboxOptions options{
        .dataFolder = "sandbox-data", .seed = DateTime::FromSystemClock().ticks, .hasWanderers = true};

    CLI::App app("A local server to play and test Tolvaris against.", "tolvaris-sandbox");
    app.add_option("--port", socket.port, "The loopback port; 0 picks a free one")->capture_default_str();
    app.add_option("--data-dir", options.dataFolder, "Where heroes are saved")->capture_default_str();
    std::string world;
    app.add_option("--world", world, "A folder of game data to serve in place of the starter world");
    app.add_option("--seed", options.seed, "Decides every fight and every drop; by default the time");
    // The macro itself returns from `main` after `--help` or arguments that do not parse.
    CLI11_PARSE(app, argc, argv);

    const Subscription console = Log::PrintToConsole();
    try {
        sandbox::SandboxServer server(world.empty() ? sandbox::LoadStarterWorld() : sandbox::LoadWorld(world),
                                      &DateTime::FromSystemClock, options);
        SocketServer transport(server, socket);
        // With `--port 0` this line tells which port was picked.
        fmt::print("listening on 127.0.0.1:{}\n", transport.Port());
        // Output to a pipe is buffered, and `Run` would otherwise leave the line unseen.
        std::fflush(stdout);
        transport.Run();
        return 0;
    } catch (const std::exception& error) {
        fmt::print(stderr, "tolvaris-sandbox: {}\n", error.what());
        return 1;
    }
}
