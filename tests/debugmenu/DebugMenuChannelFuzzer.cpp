// Whatever the debug-menu service sends on the game's channels, once the game is connected: each line is a text
// message, or a binary one when it starts with "binary ". The game answers or logs; nothing escapes to its frame.

#include "core/Scheduler.h"
#include "debugmenu/DebugMenuClient.h"
#include "net/MemoryNetwork.h"
#include "tests/fuzzing/FuzzInput.h"

using namespace tolvaris;

namespace {

/// Registers the game and lets the input speak over the connection that follows.
class Service final : public IServer {
public:
    void Serve(const HttpRequest&, Reply reply) override {
        reply({200, R"({"id":"i1","websocketUrl":"ws://menu.test/live"})"});
    }

    std::unique_ptr<IPeerHandler> Accept(const HttpRequest&, IPeer& newPeer) override {
        peer = &newPeer;
        return std::make_unique<Listener>();
    }

    IPeer* peer = nullptr;

private:
    struct Listener final : IPeerHandler {
        void OnMessage(std::string_view, MessageKind) override {}
    };
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    Scheduler scheduler;
    Service service;
    MemoryNetwork network(service);
    const auto pass = [&] {
        for (int frame = 0; frame < 3; ++frame) {
            network.Pump();
            scheduler.Tick(0.1);
        }
    };

    DebugMenuController cheats("Cheats");
    cheats.AddButton<int, std::string, std::int64_t, float, bool>(
        {"Give", "Give items"}, {"count", "label", "id", "share", "silent"},
        [](int, const std::string&, std::int64_t, float, bool) {});
    cheats.AddButton({"Reset"}, {}, [] { return 1; });
    cheats.AddToggle({"FogOfWar"}, [](bool on) { return !on; });
    cheats.AddTextField({"Say"}, 8, [](const std::string& text) { return text + "!"; });
    const Ref<DebugMenuClient> client = MakeRef<DebugMenuClient>(network, "http://menu.test", "s3cret");
    client->RegisterController(cheats);
    client->AddExplicitSchema("UILog/Main", {.type = "log"});
    Ignore(client->Run());
    pass();
    fuzzing::Require(service.peer != nullptr);

    constexpr std::string_view binary = "binary ";
    for (const std::string& line : fuzzing::LinesOf(data, size)) {
        if (!service.peer)
            break;
        if (line.starts_with(binary))
            service.peer->Send(line.substr(binary.size()), MessageKind::Binary);
        else
            service.peer->Send(line);
        pass();
    }
    client->Dispose();
    scheduler.EndFlows();
    return 0;
}
