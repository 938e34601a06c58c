#pragma once

// What the fuzzers share: one input read as several messages, and a network that answers from a script.

#include "core/Errors.h"
#include "net/Network.h"

#include <cstdint>
#include <cstdlib>
#include <deque>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace tolvaris::fuzzing {

/// Stops the program, which a fuzzer and a replay count as a fault.
inline void Require(bool condition) {
    if (!condition)
        std::abort();
}

/// The lines of an input: a seed stays readable, and a mutation can still join or split messages. A line break at
/// the end starts no line.
inline std::vector<std::string> LinesOf(const std::uint8_t* data, std::size_t size) {
    std::vector<std::string> lines;
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    for (std::size_t start = 0; start < text.size() || start == 0;) {
        const std::size_t end = std::min(text.find('\n', start), text.size());
        lines.emplace_back(text.substr(start, end - start));
        start = end + 1;
    }
    return lines;
}

/// A folder of the process's own, emptied on each call and removed at exit. It lies in memory where the system
/// allows, since the programs under test make their files safe with a sync, which would slow the fuzzing down.
inline const std::filesystem::path& EmptyFolder() {
    namespace fs = std::filesystem;
    struct Folder {
        Folder() {
            const fs::path memory = "/dev/shm";
            std::string name =
                ((fs::is_directory(memory) ? memory : fs::temp_directory_path()) / "fuzz-XXXXXX").string();
            Require(mkdtemp(name.data()) != nullptr);
            path = name;
        }
        ~Folder() {
            std::error_code ignored;
            fs::remove_all(path, ignored);
        }
        fs::path path;
    };
    static const Folder folder;
    for (const fs::directory_entry& entry : fs::directory_iterator(folder.path))
        fs::remove_all(entry.path());
    return folder.path;
}

/// Answers each HTTP request with the next line of a script, at once. A line may start with a status ("401 {...}");
/// without one it is a 200. Once the script is spent, requests fail as an unreachable server's would.
class ScriptedNetwork final : public INetwork {
public:
    explicit ScriptedNetwork(std::vector<std::string> lines) : lines(lines.begin(), lines.end()) {}

    Task<HttpResponse> Send(HttpRequest request, CancellationToken) override {
        requests.push_back(std::move(request));
        if (lines.empty())
            throw NetworkError("The script has no more answers.");
        std::string line = std::move(lines.front());
        lines.pop_front();
        return FromResult(ReplyOf(std::move(line)));
    }

    std::unique_ptr<IWebSocket> Open(std::string, WebSocketListener, HttpHeaders) override { std::abort(); }

    std::vector<HttpRequest> requests;

private:
    static HttpResponse ReplyOf(std::string line) {
        if (line.size() >= 4 && line[3] == ' ' && line[0] >= '1' && line[0] <= '5' && std::isdigit(line[1]) &&
            std::isdigit(line[2]))
            return {std::stoi(line.substr(0, 3)), line.substr(4)};
        return {200, std::move(line)};
    }

    std::deque<std::string> lines;
};

} // namespace tolvaris::fuzzing
