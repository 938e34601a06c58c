// What reading a large message costs at its peak, counted by the allocator of this test program.

#include "json/JsonValue.h"
#include "net/HubReader.h"
#include "protocol/WireJson.h"
#include "protocol/records/BlueprintCollectionDto.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <malloc.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <new>
#include <sstream>
#include <stdexcept>

namespace {

std::atomic<std::size_t> liveBytes = 0;
std::atomic<std::size_t> peakBytes = 0;

void* Counted(void* memory) {
    if (memory == nullptr)
        throw std::bad_alloc();
    const std::size_t live = liveBytes += malloc_usable_size(memory);
    for (std::size_t peak = peakBytes; live > peak && !peakBytes.compare_exchange_weak(peak, live);) {
    }
    return memory;
}

void Release(void* memory) noexcept {
    if (memory != nullptr) {
        liveBytes -= malloc_usable_size(memory);
        std::free(memory);
    }
}

} // namespace

// Every other form of new and delete in the standard library ends in these, or in none of them.
void* operator new(std::size_t size) {
    return Counted(std::malloc(size == 0 ? 1 : size));
}
void* operator new[](std::size_t size) {
    return Counted(std::malloc(size == 0 ? 1 : size));
}
void operator delete(void* memory) noexcept {
    Release(memory);
}
void operator delete[](void* memory) noexcept {
    Release(memory);
}
void operator delete(void* memory, std::size_t) noexcept {
    Release(memory);
}
void operator delete[](void* memory, std::size_t) noexcept {
    Release(memory);
}

namespace tolvaris {
namespace {

/// A reply of game data a little under `bytes`: the starter world's lists, each repeated.
std::string GameDataReply(std::size_t bytes) {
    const std::string path =
        std::string(TOLVARIS_SOURCE_DIR) + "/tests/game/state/corpus/GameDataFuzzer/starter-slice-hub";
    std::ifstream file(path);
    if (!file)
        throw std::runtime_error("cannot read " + path);
    std::stringstream text;
    text << file.rdbuf();
    const JsonValue slice = JsonValue::Parse(text.str());
    const std::string envelope = R"({"type":3,"invocationId":"1","result":{"result":)";
    const std::size_t repeats = (bytes - envelope.size()) / text.str().size();

    JsonValue data = JsonValue::Object();
    for (const JsonMember& member : slice.Members()) {
        if (member.value.Kind() != JsonKind::Array) {
            data.Set(member.name, member.value);
            continue;
        }
        std::vector<JsonValue> repeated;
        for (std::size_t i = 0; i < repeats; ++i)
            repeated.insert(repeated.end(), member.value.Elements().begin(), member.value.Elements().end());
        data.Set(member.name, JsonValue::Array(std::move(repeated)));
    }
    return envelope + data.ToString() + "}}" + hubSeparator;
}

/// What reading `message` costs at its peak, per byte of it. The message itself counts once, as the buffer that holds
/// it while it is read.
template <class Read>
double PeakPerByte(const std::string& message, Read read) {
    const std::size_t before = liveBytes;
    peakBytes = before;
    read();
    return static_cast<double>(peakBytes - before + message.size()) / static_cast<double>(message.size());
}

std::shared_ptr<HubDecoders> GameDataDecoders() {
    const auto decoders = std::make_shared<HubDecoders>();
    decoders->AddCall(1, [](JsonView json) {
        return std::make_shared<Response<BlueprintCollectionDto>>(Json::Read<Response<BlueprintCollectionDto>>(json));
    });
    return decoders;
}

TEST(MessageMemory, ReadingGameDataCostsAboutTwiceItsSize) {
    const std::string reply = GameDataReply(std::size_t{4000} << 10);
    ASSERT_LT(reply.size(), maxMessageSize);
    ASSERT_GT(reply.size(), maxMessageSize * 9 / 10);

    HubReader reader(GameDataDecoders());
    ASSERT_EQ(reader.Read("{}\x1E").size(), 1u);

    // The message is held by the socket's buffer while it is read: it counts once, as the reply here.
    const std::size_t before = liveBytes;
    peakBytes = before;
    std::vector<HubEvent> events = reader.Read(reply);
    const double peak = static_cast<double>(peakBytes - before + reply.size()) / static_cast<double>(reply.size());
    const double kept = static_cast<double>(liveBytes - before) / static_cast<double>(reply.size());

    ASSERT_EQ(events.size(), 1u);
    ASSERT_FALSE(events[0].error) << *events[0].error;
    const auto& response = *static_cast<const Response<BlueprintCollectionDto>*>(events[0].value.get());
    ASSERT_TRUE(response.result);
    ASSERT_TRUE(response.result->items);
    EXPECT_GT(response.result->items->size(), 100u);
    RecordProperty("peak_per_message_byte", std::to_string(peak));
    RecordProperty("records_per_message_byte", std::to_string(kept));
    EXPECT_LE(peak, 2.2) << "the records alone hold " << kept << " times the message";
}

/// Well-formed text that is cheap to send and dear to read: `unit` repeated, with commas, up to a little under the
/// limit, between `head` and `tail`.
std::string Repeated(std::string_view head, std::string_view unit, std::string_view tail) {
    const std::size_t room = maxMessageSize - 64 - head.size() - tail.size();
    std::string text(head);
    text.reserve(maxMessageSize);
    for (std::size_t count = room / (unit.size() + 1); count > 0; --count)
        text.append(unit).append(count > 1 ? "," : "");
    return text.append(tail);
}

struct HostileCase {
    const char* name;
    std::string message;
    /// Read as a hub message that answers a call for game data, else as a free-form tree.
    bool overHub = true;
};

std::string Times(std::size_t count, std::string_view unit) {
    std::string text;
    for (; count > 0; --count)
        text.append(unit).append(count > 1 ? "," : "");
    return text;
}

// Each either reads within its budget or is refused as unreadable before it costs more: about twice its size for
// records, and a few times for a tree, whose every value is a node.
TEST(MessageMemory, HostileMessagesCostAboutTwiceTheirSizeOrAreRefused) {
    const std::string reply = R"({"type":3,"invocationId":"1","result":{"result":)";
    const std::string end = std::string("}}") + hubSeparator;
    const HostileCase cases[] = {
        {"empty quests", Repeated(reply + R"({"quests":[)", "{}", "]}" + end)},
        {"empty items", Repeated(reply + R"({"items":[)", "{}", "]}" + end)},
        {"empty zones", Repeated(reply + R"({"zones":[)", "{}", "]}" + end)},
        {"escaped member names",
         Repeated("{", R"("\u0061":0)",
                  R"(,"type":3,"invocationId":"1","result":{"result":{}}})" + std::string(1, hubSeparator))},
        {"escaped names in a record", Repeated(reply + "{", R"("\u0061":0)", "}" + end)},
        {"lists of ids in each quest",
         Repeated(reply + R"({"quests":[)", R"({"rewardItems":[)" + Times(1000, "{}") + "]}", "]}" + end)},
        {"tree of empty lists", Repeated("[", "[]", "]"), false},
        {"tree of empty objects", Repeated("[", "{}", "]"), false},
        {"tree of short lists", Repeated("[", "[" + Times(100, "[]") + "]", "]"), false},
    };
    for (const HostileCase& hostile : cases) {
        SCOPED_TRACE(hostile.name);
        ASSERT_LT(hostile.message.size(), maxMessageSize);
        ASSERT_GT(hostile.message.size(), maxMessageSize * 9 / 10);
        std::optional<std::string> refusal;
        double peak = 0;
        if (hostile.overHub) {
            HubReader reader(GameDataDecoders());
            ASSERT_EQ(reader.Read("{}\x1E").size(), 1u);
            std::vector<HubEvent> events;
            peak = PeakPerByte(hostile.message, [&] { events = reader.Read(hostile.message); });
            ASSERT_EQ(events.size(), 1u);
            EXPECT_EQ(events[0].kind, HubEvent::Kind::Completion);
            refusal = events[0].error;
        } else {
            peak = PeakPerByte(hostile.message, [&] {
                try {
                    JsonValue::Parse(hostile.message);
                } catch (const JsonError& error) {
                    refusal = error.what();
                }
            });
        }
        RecordProperty(std::string("peak_per_message_byte.") + hostile.name, std::to_string(peak));
        std::printf("%-28s peak %6.2f x  %s\n", hostile.name, peak, refusal ? refusal->c_str() : "read");
        if (refusal)
            EXPECT_THAT(*refusal, testing::HasSubstr("budget"));
        EXPECT_LE(peak, hostile.overHub ? 2.2 : 1.2 + JsonValue::treeBytesPerTextByte);
    }
}

} // namespace
} // namespace tolvaris
