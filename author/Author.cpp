/*
 * Turns a command line into one stored action and an exit status. The Add functions register the
 * commands on the parser, and the callback of the command that was named only fills `action`
 * during parsing. The work itself starts after parsing has succeeded, so a fault of the command
 * line ends the run before a file is read or written.
 */
#include "author/Author.h"

#include "author/Studio.h"
#include "core/Log.h"

#include <CLI/CLI.hpp>

#include <cstdio>

namespace tolvaris::author {

int RunAuthor(const std::vector<std::string>& arguments) {
    CLI::App app("Tools for the people who build the world of Tolvaris: game data, bakes and pictures.",
                 "tolvaris-author");
    app.require_subcommand(1);
    app.footer("Run 'tolvaris-author COMMAND --help' for the arguments of a command.");
    Action action;
    AddDataCommands(app, action);
    AddBakeCommands(app, action);
    AddPictureCommands(app, action);

    if (!arguments.empty() && !arguments.front().starts_with('-')) {
        // The filter looks through the registered commands and not the parsed ones, as nothing is
        // parsed yet.
        const auto known =
            app.get_subcommands([&](CLI::App* command) { return command->check_name(arguments.front()); });
        if (known.empty()) {
            fmt::print(stderr, "tolvaris-author: unknown command {}\nRun 'tolvaris-author --help' for the commands.\n",
                       arguments.front());
            return 2;
        }
    }
    // CLI11 takes a vector of arguments from its back, so the first argument has to come last.
    std::vector<std::string> reversed(arguments.rbegin(), arguments.rend());
    try {
        app.parse(reversed);
    } catch (const CLI::CallForHelp&) {
        fmt::print("{}", app.help());
        return 0;
    } catch (const CLI::CallForAllHelp&) {
        fmt::print("{}", app.help("", CLI::AppFormatMode::All));
        return 0;
    } catch (const CLI::ParseError& error) {
        fmt::print(stderr, "tolvaris-author: {}\nRun 'tolvaris-author --help' for the commands.\n", error.what());
        return 2;
    }

    const Subscription console = Log::PrintToConsole();
    try {
        const int status = action();
        std::fflush(stdout);
        return status;
    } catch (const UsageError& error) {
        // Caught ahead of the general handler, so that a usage fault ends with 2 and not with 1.
        fmt::print(stderr, "tolvaris-author: {}\n", error.what());
        return 2;
    } catch (const std::exception& error) {
        fmt::print(stderr, "tolvaris-author: {}\n", error.what());
        return 1;
    }
}

} // namespace tolvaris::author
