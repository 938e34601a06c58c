/*
 * Pins down the JSON layer at three levels: described structs through Json, parsed trees through
 * JsonValue, and lookups through JsonView. Leaf and Tree are the sample types, with defaults
 * chosen so that a member left alone differs from one that was cleared. Failures are expected as
 * JsonError, whose text ErrorOf hands to the tests that compare messages.
 */
#include "json/Json.h"

#include "core/DateTime.h"
#include "core/Guid.h"
#include "json/JsonValue.h"

#include <gtest/gtest.h>

#include <cmath>
#include <span>

namespace tolvaris {
namespace {

enum class Colour { Red, Green };

struct Leaf {
    // Not zero, so a test can tell a member that was missing from one that was read as 0.
    std::int32_t count = 7;
    Colour leafColour = Colour::Red;
};
BOOST_DESCRIBE_STRUCT(Leaf, (), (count, leafColour))

struct Tree {
    std::string name = "oak";
    float height = 0;
    std::optional<Leaf> top = Leaf{};
    std::vector<Leaf> leaves;
    DateTime planted;
    Guid id;
};
BOOST_DESCRIBE_STRUCT(Tree, (), (name, height, top, leaves, planted, id))

std::string ErrorOf(std::string_view text) {
    try {
        Json::Deserialize<Tree>(text);
    } catch (const JsonError& error) {
        return error.what();
    }
    return "no error";
}

TEST(Json, WritesEachDialectAndReadsBoth) {
    // The colour 9 has no enumerator, yet it must survive both directions as a plain number. The
    // two texts differ only in the case of the first letter of each name, and each is read and
    // then written in the other dialect.
    const std::string hub = R"({"name":"elm","height":0.1,"top":null,"leaves":[{"count":-3,"leafColour":9}],)"
                            R"("planted":"2024-02-29T10:20:30.12Z","id":"00112233-4455-6677-8899-aabbccddeeff"})";
    const std::string declared = R"({"Name":"elm","Height":0.1,"Top":null,"Leaves":[{"Count":-3,"LeafColour":9}],)"
                                 R"("Planted":"2024-02-29T10:20:30.12Z","Id":"00112233-4455-6677-8899-aabbccddeeff"})";

    EXPECT_EQ(Json::Serialize(Json::Deserialize<Tree>(hub), JsonDialect::Declared), declared);
    EXPECT_EQ(Json::Serialize(Json::Deserialize<Tree>(declared), JsonDialect::Hub), hub);
}

TEST(Json, SkipsUnknownMembersAndKeepsMissingOnes) {
    // Names match without regard to case, and the unknown member is skipped with its nested
    // content. A null empties the string, while the absent members keep their defaults: top stays
    // set and count stays 7.
    const auto tree = Json::Deserialize<Tree>(R"({"bark":{"a":[1]},"LEAVES":[{"LEAFCOLOUR":1}],"name":null})");

    EXPECT_EQ(tree.name, "");
    EXPECT_TRUE(tree.top.has_value());
    ASSERT_EQ(tree.leaves.size(), 1u);
    EXPECT_EQ(tree.leaves[0].count, 7);
    EXPECT_EQ(tree.leaves[0].leafColour, Colour::Green);
}

TEST(Json, AnErrorNamesThePathButNotTheValue) {
    // Several values sit just past a limit: 2147483648 is one more than a 32-bit integer holds,
    // 1e39 exceeds the largest float of about 3.4e38, and 2023 has no 29 February. The word
    // "secret" must not turn up in a message.
    const std::pair<const char*, const char*> cases[] = {
        {R"({"leaves":[{},{"count":"secret"}]})", "JSON: expected an integer at leaves[1].count"},
        {R"({"top":{"count":2147483648}})", "JSON: integer out of range at top.count"},
        {R"({"top":{"count":1.5}})", "JSON: expected an integer at top.count"},
        {R"({"leaves":[null]})", "JSON: expected an object at leaves[0]"},
        {R"({"height":1e39})", "JSON: number out of range at height"},
        {R"({"planted":"2023-02-29T00:00:00Z"})", "JSON: expected a timestamp at planted"},
        {R"({"id":"secret"})", "JSON: expected a unique id at id"},
        {"null", "JSON: expected an object"},
    };
    for (const auto& [text, message] : cases)
        EXPECT_EQ(ErrorOf(text), message);
}

TEST(Json, RefusesWhatIsNotStrictJson) {
    // The second text is a byte order mark and a space, which leaves no value to read and so
    // counts as empty.
    const char* const structure[] = {"",         "\xEF\xBB\xBF ", "{",     "[1,]",      "{\"a\":1,}",
                                     "[1] // c", "{} {}",         "[1 2]", "{\"a\" 1}", "{1:2}"};
    const char* const tokens[] = {"NaN", "tru", "01", "1.", ".5", "-", "1e", "+1"};
    // The integers are 2 to the 64th and one below the smallest signed 64-bit value; the first is
    // too large for a double.
    const char* const numbersOutOfRange[] = {"1e400", "18446744073709551616", "-9223372036854775809"};
    const char* const strings[] = {
        "\"open", "\"\\x\"", "\"\\u12\"", "\"\\uD800\"", "\"\\uDC00\"", "\"\\uD800\\u0041\"", "\"\x01\""};
    // In order: a byte that UTF-8 never uses, an overlong zero, an encoded surrogate, a code point
    // above U+10FFFF, and a sequence cut short.
    const char* const utf8[] = {"\"\xFF\"", "\"\xC0\x80\"", "\"\xED\xA0\x80\"", "\"\xF4\x90\x80\x80\"", "\"\xE2\x82\""};
    using Texts = std::span<const char* const>;
    for (const Texts group : {Texts(structure), Texts(tokens), Texts(numbersOutOfRange), Texts(strings), Texts(utf8)})
        for (const char* text : group)
            EXPECT_THROW(JsonValue::Parse(text), JsonError) << text;
}

TEST(Json, ReadsEscapesAndEveryKindOfNumber) {
    // The length is given because the text holds a zero character, at which a plain C string would
    // end. The 17 bytes count two for the accented letter and four for the emoji.
    EXPECT_EQ(JsonValue::Parse(R"("a\"\\\/\b\f\n\r\t\u00e9\ud83d\ude00\u0000z")").AsString(),
              std::string("a\"\\/\b\f\n\r\t\u00e9\U0001F600\0z", 17));
    EXPECT_EQ(JsonValue::Parse("\"\xC3\xA9\xF0\x9F\x98\x80\"").AsString(), "\u00e9\U0001F600");

    // Integers that fit 64 signed bits stay exact; the larger 18446744073709551615 becomes a
    // double. A number too small for a double, such as 1e-400, reads as zero instead of failing.
    const std::pair<const char*, JsonValue> numbers[] = {
        {"-0", JsonValue(0)},
        {"9223372036854775807", JsonValue(std::numeric_limits<std::int64_t>::max())},
        {"-9223372036854775808", JsonValue(std::numeric_limits<std::int64_t>::min())},
        {"18446744073709551615", JsonValue(18446744073709551615.0)},
        {"1E2", JsonValue(100.0)},
        {"-2.5e-1", JsonValue(-0.25)},
        {"0.1", JsonValue(0.1)},
        {"1e-400", JsonValue(0.0)},
    };
    for (const auto& [text, value] : numbers)
        EXPECT_EQ(JsonValue::Parse(text), value) << text;
}

TEST(Json, NestsSixtyFourLevels) {
    const auto nested = [](std::size_t depth) { return std::string(depth, '[') + "1" + std::string(depth, ']'); };

    const JsonValue deepest = JsonValue::Parse(nested(64));
    EXPECT_EQ(deepest.ToString(), nested(64));
    EXPECT_THROW(JsonValue::Parse(nested(65)), JsonError);
    // Wrapping the deepest permitted value in one more array gives 65 levels, so the limit holds
    // for writing as well as for parsing.
    EXPECT_THROW(JsonValue().Append(deepest).ToString(), JsonError);
}

TEST(Json, EscapesOnlyWhatItMustAndRepairsBrokenText) {
    EXPECT_EQ(Json::Serialize(std::string("\"\\\n\x1e<é😀>&'")), R"("\"\\\n\u001E<é😀>&'")");
    // A sequence cut short yields one replacement character, whereas each of the three bytes of
    // the encoded surrogate below yields its own.
    EXPECT_EQ(Json::Serialize(std::string("a\xC3")), "\"a\uFFFD\"");
    EXPECT_EQ(Json::Serialize(std::string("\xED\xA0\x80")), "\"\uFFFD\uFFFD\uFFFD\"");
    EXPECT_THROW(Json::Serialize(std::nan("")), JsonError);
}

TEST(Json, TheLargestFloatReadsBack) {
    // Its shortest decimal form, 3.4028235e38, lies slightly above the float itself when read as a
    // double, so a plain comparison with the limit would refuse it.
    constexpr float largest = std::numeric_limits<float>::max();
    EXPECT_EQ(Json::Deserialize<float>(Json::Serialize(largest)), largest);
}

TEST(JsonView, PrefersTheExactNameAndToleratesMissingValues) {
    JsonDocument document;
    const JsonView json = document.Parse(R"({"TYPE":1,"type":2,"list":[true,"x"]})");

    EXPECT_EQ(json["type"].AsInt64(), 2);
    // Neither member is spelled this way, so the first that matches without regard to case
    // answers.
    EXPECT_EQ(json["Type"].AsInt64(), 1);
    EXPECT_EQ(json["list"][1].AsString(), "x");
    EXPECT_FALSE(json["list"][2].Exists());
    // A missing member yields a view that can be indexed further; only asking it for a number
    // throws.
    EXPECT_TRUE(json["none"]["deeper"][0].IsNull());
    EXPECT_THROW(json["none"].AsInt64(), JsonError);
}

TEST(JsonView, FindsMembersPastNestedValuesWhoseStringsHoldBrackets) {
    JsonDocument document;
    // The string under b holds brackets, a backslash and an escaped quote, so skipping it by
    // counting brackets alone would lose the place. The escaped letter in the third name must be
    // decoded before it equals "name".
    const JsonView json =
        document.Parse("\xEF\xBB\xBF {\"a\" : [ {\"b\":\"]}\\\\\\\"[\"} , [] ] ,\"n\\u0061me\":\"x\\ny\", \"c\":{}}\n");

    EXPECT_EQ(json.Size(), 3u);
    EXPECT_EQ(json["a"].Size(), 2u);
    EXPECT_EQ(json["a"][0]["b"].AsString(), "]}\\\"[");
    EXPECT_EQ(json["a"][1].Size(), 0u);
    EXPECT_EQ(json["name"].AsString(), "x\ny");
    EXPECT_TRUE(json["c"].IsObject());
    EXPECT_EQ(json["c"].Size(), 0u);
}

TEST(JsonValue, KeepsInsertionOrder) {
    JsonValue payload = JsonValue::Object({{"z", 1}, {"a", "text"}, {"area", std::optional<int>()}});
    // Setting z again replaces its value in its old place. Here a NaN in the tree is written as
    // null, while serializing a bare NaN throws.
    payload.Set("z", 2.5).Set("list", JsonValue::Array({true, std::int64_t{1} << 60, std::nan("")}));

    EXPECT_EQ(payload.ToString(), R"({"z":2.5,"a":"text","area":null,"list":[true,1152921504606846976,null]})");
}

} // namespace
} // namespace tolvaris
