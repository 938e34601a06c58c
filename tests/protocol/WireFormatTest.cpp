/*
 * Pins the JSON that hub replies and the blueprint cache are read from and written to. Each sample
 * line is parsed, its invocation id picks the record type, and the record goes through the domain
 * where conversions exist before its text is compared with the sample's. The other tests build
 * their JSON inline to fix when an envelope counts as successful, which names the cache uses and
 * which forms of a bare id are understood.
 */
#include "ReplyTypes.h"
#include "json/JsonValue.h"
#include "protocol/BlueprintCollectionJson.h"

#include <gmock/gmock.h>

#include <fstream>
#include <set>

namespace tolvaris {
namespace {

using testing::HasSubstr;
using testing::StartsWith;

template <class Dto>
void ExpectWrittenAsRead(JsonView envelope) {
    const Dto dto = *Json::Read<Response<Dto>>(envelope).result;
    const JsonValue written = JsonValue::Parse(Json::Serialize(ThroughDomain(dto), JsonDialect::Hub));
    // Both sides are printed from a parsed tree, so spacing in the sample makes no difference to
    // the comparison.
    const JsonValue sample(envelope["result"]);

    if constexpr (std::is_same_v<Dto, BlueprintCollectionDto>) {
        // A blueprint sample is compared on its first member alone, looked up by name in the
        // written text, so a category that a sample is to pin must come first in it.
        const JsonMember& category = sample.Members().at(0);
        EXPECT_EQ(written[category.name].ToString(), category.value.ToString());
    } else {
        EXPECT_EQ(written.ToString(), sample.ToString());
    }
}

// The samples pin names, order and form apart from the records, which client and sandbox share and could change
// together.
TEST(WireFormat, EverySampleSurvivesTheTripThroughItsRecords) {
    // Collects the ids met in the files, so that the last loop names a record type without a
    // sample. A file that cannot be opened yields no lines and shows up there too.
    std::set<std::uint64_t> sampled;
    for (const char* topic : {"heroes", "rewards", "combat", "session", "blueprints"}) {
        std::ifstream file(fmt::format("{}/tests/protocol/replies/{}.jsonl", TOLVARIS_SOURCE_DIR, topic));
        for (std::string line; std::getline(file, line);) {
            JsonDocument document;
            const JsonView message = document.Parse(line);
            ForEachReplyType([&]<class Dto>(std::uint64_t id) {
                if (message["invocationId"].AsString() != std::to_string(id))
                    return;
                sampled.insert(id);
                ExpectWrittenAsRead<Dto>(message["result"]);
            });
        }
    }
    ForEachReplyType([&]<class Dto>(std::uint64_t id) { EXPECT_TRUE(sampled.contains(id)) << id; });
}

TEST(WireFormat, AnEnvelopeSucceedsByItsStatusAndItsResult) {
    struct Case {
        const char* json;
        bool plain;
        bool withResult;
    };
    // A missing or null status counts as success, an "isSuccessful" member is ignored, and names
    // match in any case. Codes 200 to 299 succeed: 299 passes, 199 and 300 do not. A typed
    // response also needs a result, so code 200 with a null result passes as plain and fails for
    // HeroDto.
    const Case cases[] = {
        {R"({"result":{}})", true, true},
        {R"({"status":null,"result":{},"isSuccessful":false})", true, true},
        {R"({"STATUS":{"CODE":299},"RESULT":{}})", true, true},
        {R"({"status":{"code":200},"result":null})", true, false},
        {R"({"status":{"code":199},"result":{}})", false, false},
        {R"({"status":{"code":300},"result":{}})", false, false},
    };
    for (const auto& [json, plain, withResult] : cases) {
        EXPECT_EQ(Json::Deserialize<Response<>>(json).IsSuccessful(), plain) << json;
        EXPECT_EQ(Json::Deserialize<Response<HeroDto>>(json).IsSuccessful(), withResult) << json;
    }
    EXPECT_EQ(Json::Serialize(Response<HeroDto>::Failure({404, "No hero"}), JsonDialect::Hub),
              R"({"status":{"code":404,"message":"No hero","details":""},"result":null})");
}

TEST(WireFormat, TheCacheUsesDeclaredNames) {
    BlueprintCollectionDto collection;
    collection.questChains->push_back({.totalQuestCount = 3, .version = 2, .id = 42});
    const std::string json = BlueprintCollectionJson::Serialize(collection);

    EXPECT_THAT(json, StartsWith(R"({"LastUpdated":"0001-01-01T00:00:00Z","BaseStats":[],)"));
    // In the cache an id is an object with a "Value", and reading it back gives 42 again.
    EXPECT_THAT(json, HasSubstr(R"("QuestChains":[{"TotalQuestCount":3,"Version":2,"Id":{"Value":42}}])"));
    EXPECT_EQ(BlueprintCollectionJson::Deserialize(json).questChains->at(0).id, 42);
    // Text cut in half and a bare null must both throw, rather than pass for an empty collection.
    EXPECT_THROW(BlueprintCollectionJson::Deserialize(json.substr(0, json.size() / 2)), JsonError);
    EXPECT_THROW(BlueprintCollectionJson::Deserialize("null"), JsonError);
}

TEST(WireFormat, TheBareIdConverterReadsBothForms) {
    // An object gives the value of its member whatever that is called; a string, null or an empty
    // object gives 0 instead of an error.
    const std::pair<const char*, int> cases[] = {{"7", 7}, {R"({"any":7})", 7}, {R"("7")", 0}, {"null", 0}, {"{}", 0}};
    JsonDocument document;
    for (const auto& [json, number] : cases)
        EXPECT_EQ(TypedIdJsonConverter<Id<ZoneBlueprint>>::ReadJson(document.Parse(json)), number) << json;
}

} // namespace
} // namespace tolvaris
