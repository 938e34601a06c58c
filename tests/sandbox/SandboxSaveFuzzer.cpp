// Whatever the save of the sandbox's first account holds when it starts. A damaged save is set aside; a sound one
// gives back its player, who signs in and starts a session as the game does. What the server saves then, it loads
// again at its next start.

#include "tests/sandbox/SandboxDriver.h"

#include <algorithm>
#include <fstream>

using namespace tolvaris;

namespace {

/// The calls of the game's start, for the user and the hero that the seeds hold. A new player gets a hero, and one
/// who has one is refused a second or gets it.
const std::vector<std::string> start = {
    R"({"protocol":"json","version":1})",
    R"({"type":1,"invocationId":"1","target":"Hero_GetHeroesByUser","arguments":[1]})",
    R"({"type":1,"invocationId":"9","target":"Hero_CreateHero","arguments":[1,"Ayla",0]})",
    R"({"type":1,"invocationId":"2","target":"Hero_GetEquippedItem","arguments":[1]})",
    R"({"type":1,"invocationId":"3","target":"Movement_GetHeroMovement","arguments":[1]})",
};

/// The saves that were set aside as damaged.
std::size_t SetAside(const std::filesystem::path& folder) {
    return std::ranges::count_if(std::filesystem::directory_iterator(folder),
                                 [](const auto& entry) { return entry.path().extension() != ".json"; });
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::filesystem::path folder = fuzzing::EmptyFolder();
    std::ofstream(folder / "account-1.json", std::ios::binary)
        .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    {
        fuzzing::SandboxDriver driver(folder.string());
        driver.SignIn();
        driver.Play(start);
    }
    const std::size_t damaged = SetAside(folder);
    const fuzzing::SandboxDriver restarted(folder.string());
    fuzzing::Require(SetAside(folder) == damaged);
    return 0;
}
