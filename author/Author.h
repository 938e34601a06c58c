#pragma once

#include <functional>
#include <string>
#include <vector>

namespace CLI {
class App;
}

namespace tolvaris::author {

/// What a command does once its arguments are parsed; it answers the exit status.
using Action = std::function<int()>;

void AddDataCommands(CLI::App& app, Action& action);
void AddBakeCommands(CLI::App& app, Action& action);
void AddPictureCommands(CLI::App& app, Action& action);

/// The whole program: the arguments without the program's name. 0 on success, 1 when the work found faults, 2 for a
/// fault of the command line or of a file that it names.
int RunAuthor(const std::vector<std::string>& arguments);

} // namespace tolvaris::author
