#include "DebugMenuFixture.h"
#include "debugmenu/ClientChannel.h"

namespace tolvaris {
namespace {

using testing::ElementsAre;

class DebugMenuTransportTest : public DebugMenuFixture {
protected:
    DebugMenuTransportTest() {
        subscriptions += transport->errorOccurred.Subscribe([this] { ++errors; });
        subscriptions +=
            channel.receivedBytes.Subscribe([this](std::string_view bytes) { received.emplace_back(bytes); });
        subscriptions +=
            channel.receivedJson.Subscribe([this](const JsonValue& json) { received.push_back(json.ToString()); });
        Ignore(transport->Run());
        Pass();
        service.heard.clear();
    }

    Ref<DebugMenuWebSocketClient> transport =
        MakeRef<DebugMenuWebSocketClient>(network, "ws://menu.test", "t", DebugMenuMetadata{}, nullptr);
    ClientChannel channel{transport, "log"};
    std::vector<std::string> received;
    int errors = 0;
    // Declared last and so destroyed first, before the members its callbacks write to.
    Subscriptions subscriptions;
};

TEST_F(DebugMenuTransportTest, MalformedMessagesAreReportedAndTheNextIsHandled) {
    // The second message announces a name of four bytes but holds only three.
    for (const char* binary : {"", "\4log"})
        Tell(binary, MessageKind::Binary);
    for (const char* text : {"", "[]", R"({"payload":{}})", R"({"channel":"log","payload":5})"})
        Tell(text);
    EXPECT_EQ(errors, 6);

    // An empty body still arrives, as "", but LOG is another channel, since names are
    // case-sensitive.
    for (const char* binary : {"\3log", "\3logxyz", "\3LOGxyz"})
        Tell(binary, MessageKind::Binary);
    // A missing payload arrives as null, whereas the payload 5 above counts as an error.
    Tell(R"({"channel":"log"})");
    EXPECT_THAT(received, ElementsAre("", "xyz", "null"));
    EXPECT_THAT(log, testing::HasSubstr("Exception while parsing: []"));
}

TEST_F(DebugMenuTransportTest, ChannelNamesFitInOneLengthByte) {
    const std::string longest(255, 'c');
    transport->SendBytes(longest, "x");
    EXPECT_THROW(transport->SendBytes(longest + "c", "x"), ArgumentError);
    channel.SendLog("low on mana", "Warning");
    Pass();
    EXPECT_THAT(service.heard,
                ElementsAre("binary \xff" + longest + "x",
                            R"({"channel":"log","payload":{"text":"low on mana","level":"warning","details":""}})"));
}

} // namespace
} // namespace tolvaris
