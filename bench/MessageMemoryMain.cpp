// What reading one large hub message costs at its peak, over a real socket on loopback: the figure is the growth of the
// process's peak resident memory while the message is received and parsed. The size in MiB is the first argument.

#include "core/Scheduler.h"
#include "net/HubConnection.h"
#include "net/SocketNetwork.h"
#include "net/SocketServer.h"
#include "tests/net/ScriptedHub.h"

#include <fmt/format.h>
#include <sys/resource.h>

#include <chrono>
#include <string>
#include <thread>

namespace tolvaris {
namespace {

long PeakKilobytes() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

/// A reply the size of `bytes`, of records shaped like game data's.
std::string Reply(std::size_t bytes) {
    std::string text = R"({"type":3,"invocationId":"1","result":[)";
    for (int id = 1; text.size() < bytes; ++id)
        text += fmt::format(R"({{"Id":{{"Value":{}}},"Name":"Tempered Blade {}","Level":{},"Stats":[1,2,3]}},)", id, id,
                            id % 60);
    text.back() = ']';
    return text + "}\x1E";
}

int Run(double mebibytes) {
    const std::string reply = Reply(static_cast<std::size_t>(mebibytes * (1 << 20)));
    ScriptedHub script;
    script.onFrame = [&reply](IPeer& client, std::string_view) { client.Send(reply); };
    SocketServer server(script, {});
    std::thread serving([&server] { server.Run(); });

    Scheduler scheduler{DateTime::FromCivil(2025, 1, 1)};
    bool refused = false;
    long before = 0;
    {
        SocketNetwork network(scheduler.MainThread());
        const auto hub = MakeRef<HubConnection>(network, fmt::format("http://127.0.0.1:{}/hub", server.Port()),
                                                [](int) { return 0; });
        const auto waitFor = [&](const auto& task) {
            while (!task.IsCompleted()) {
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
                scheduler.Tick(0);
            }
        };
        const Task<> started = hub->Start();
        waitFor(started);
        started.Result();
        before = PeakKilobytes();
        const auto count = [](JsonView json) { return json.Size(); };
        const Task<std::size_t> answered = hub->Invoke<std::size_t>("Big", "[]", count);
        waitFor(answered);
        try {
            (void)answered.Result();
        } catch (const std::exception& error) {
            refused = true;
            fmt::print(stderr, "{}\n", error.what());
        }
        hub->Dispose();
        scheduler.EndFlows();
    }
    const long after = PeakKilobytes();
    server.Stop();
    serving.join();

    fmt::print("hub.message_mb {:.1f}\n", static_cast<double>(reply.size()) / (1 << 20));
    fmt::print("hub.read_peak_mb {:.1f}\n", static_cast<double>(after - before) / 1024);
    fmt::print("hub.read_peak_per_message_byte {:.2f}\n",
               static_cast<double>(after - before) * 1024 / static_cast<double>(reply.size()));
    fmt::print("hub.read_refused {}\n", refused ? 1 : 0);
    return 0;
}

} // namespace
} // namespace tolvaris

int main(int argc, char** argv) {
    return tolvaris::Run(argc > 1 ? std::stod(argv[1]) : 30);
}
