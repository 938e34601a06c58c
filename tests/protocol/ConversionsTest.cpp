#include "protocol/Conversions.h"

#include "domain/Blueprints.h"
#include "protocol/BlueprintConversions.h"
#include "protocol/CombatConversions.h"
#include "protocol/ResponseExtensions.h"
#include "protocol/WireJson.h"

#include <gmock/gmock.h>

namespace tolvaris {
namespace {

using testing::HasSubstr;
using testing::ThrowsMessage;

template <class Dto>
auto Convert(std::string_view json) {
    // Either step may throw, so a test that expects an error does not tell which of them refused
    // the text.
    return ToDomain(Json::Deserialize<Dto>(json));
}

TEST(Conversions, AListThatStartsEmptyMayBeLeftOutButNotNull) {
    EXPECT_TRUE(Convert<AppliedRewardDto>("{}").missedItems.empty());
    EXPECT_TRUE(Convert<HeroPublicProfileDto>(R"({"name":null})").equippedItems.empty());

    EXPECT_THAT([] { Convert<AppliedRewardDto>(R"({"addedItems":null})"); },
                ThrowsMessage<ArgumentError>(HasSubstr("AppliedRewardDto.addedItems")));
    // Unlike the reward's lists, the wallet's list has no empty default, so leaving it out is an
    // error.
    EXPECT_THROW(Convert<WalletDto>("{}"), ArgumentError);
    // No conversion takes part here: merely reading through an absent nested object throws.
    EXPECT_THROW((void)Json::Deserialize<PurchaseResultDto>("{}").appliedReward->addedItems, ArgumentError);
}

TEST(Conversions, QuestStatesAreGivenTheirHero) {
    // The states in the JSON carry no hero of their own; the id comes from the collection around
    // them. Looking at the second one shows that it is not given to the first alone.
    EXPECT_EQ(Convert<QuestStateCollectionDto>(R"({"heroId":42,"questStates":[{},{}]})").at(1).heroId, 42);

    const std::string reward =
        R"({"appliedReward":{},"rewardCollection":{},"healthCurrency":{},"questProgress":[{"updatedState":{}}]})";
    // Doubled braces are literal ones for fmt, and {1} is used twice to make two identical
    // rewards.
    const auto outcomeOf = [&](std::string_view heroes) {
        return Convert<GroupFightOutcomeDto>(
            fmt::format(R"({{"heroes":{0},"rewards":[{1},{1}],"turnHash":[],"heroUnitSetups":[],"updatedEnergy":[]}})",
                        heroes, reward));
    };
    // Rewards are matched to heroes by position, so the third hero simply has none. The reverse,
    // more rewards than heroes, must throw.
    const GroupFightOutcome outcome = outcomeOf("[7,9,11]");
    ASSERT_EQ(outcome.rewards.size(), 2u);
    EXPECT_EQ(outcome.rewards[0].questProgress.at(0).updatedState.heroId, 7);
    EXPECT_EQ(outcome.rewards[1].questProgress.at(0).updatedState.heroId, 9);
    EXPECT_THROW(outcomeOf("[7]"), IndexOutOfRangeError);
}

TEST(Conversions, PointsRoundInBothDirections) {
    // Both inputs are exact in binary and lie halfway between two values of five decimals. Ties go
    // to the even digit: 0.015625 falls to 0.01562, while 0.046875 rises to 0.04688.
    EXPECT_EQ(ToDomain(Vector3Dto{0.015625f, 0.046875f, 1}), (Vector3f{0.01562f, 0.04688f, 1}));
    EXPECT_EQ(ToDto(Vector3f{0.015625f, 0, 0}).x, 0.01562f);
}

TEST(Conversions, OffsetsKeepMilliseconds) {
    const DateTime reference = DateTime::FromCivil(2025, 1, 1);
    const auto ticksOf = [&](double offset) {
        const MovementSegmentUpdateDto dto{.startOffset = offset, .from = Vector3Dto{}};
        return (ToDomain(dto, reference).start - reference).ticks;
    };
    // A millisecond has 10,000 ticks. 0.0625 s is 62.5 ms and becomes 63, so here ties go away
    // from zero, in both directions; rounding to even would give 62.
    EXPECT_EQ(ticksOf(0.0625), 630'000);
    EXPECT_EQ(ticksOf(-0.0625), -630'000);
    // 1000.4 ms loses its fraction and becomes 1000 ms.
    EXPECT_EQ(ticksOf(1.0004), 10'000'000);
    // Seconds too large for a date, and NaN, must be refused before they become ticks. -7e10 s
    // alone reaches back some 2,218 years, past year 1.
    for (const double outside : {-7e10, 3e11, 1e300, std::nan("")})
        EXPECT_THROW(ticksOf(outside), ArgumentError) << outside;
    // Without `from` there is no segment to build, which is why ticksOf fills it in.
    EXPECT_THROW(ToDomain(MovementSegmentUpdateDto{}, reference), ArgumentError);

    // The times are whole milliseconds and the coordinates whole numbers, so rounding takes
    // nothing away and the round trip must be exact.
    const MovementSegment segment{reference.AddSeconds(-2),  reference.AddSeconds(0.25), {1, 2, 3}, {4, 5, 6}, 7, 8,
                                  MovementSegmentType::Outro};
    EXPECT_EQ(ToDomain(ToDto(segment, reference), reference), segment);
}

TEST(Conversions, GameDataKeepsItsDefaultsAndItsOrder) {
    // The second item spells its key with a capital letter and must still be read. Its explicit 0
    // has to win over the default that the first item gets by leaving the curve out.
    const BlueprintCollection collection = Convert<BlueprintCollectionDto>(
        R"({"items":[{"id":{"value":9},"stats":{"blockChance":250,"weaponBaseSpeed":5000}},{"StatsCurve":0}],
            "worldObjects":[{}]})");

    ASSERT_EQ(collection.items.size(), 2u);
    EXPECT_EQ(collection.items[0]->id, 9);
    EXPECT_EQ(collection.items[0]->stats.blockChance, 250);
    EXPECT_EQ(collection.items[0]->stats.weaponBaseSpeed, 5000);
    EXPECT_EQ(collection.items[0]->statsCurve, PowerCurveType::ItemStats);
    EXPECT_EQ(collection.items[1]->statsCurve, PowerCurveType::None);
    EXPECT_EQ(collection.worldObjects.at(0)->contentBlueprintId, -1);
    EXPECT_TRUE(collection.mobs.empty());
}

TEST(Conversions, OneIncompleteRecordFailsAllGameData) {
    EXPECT_THROW(Convert<BlueprintCollectionDto>(R"({"mobs":null})"), ArgumentError);
    // Compares the whole message: it must name the record's id, its collection and the missing
    // field, so that a bad record can be found among many.
    EXPECT_THAT([] { Convert<BlueprintCollectionDto>(R"({"mobs":[{"id":{"value":5},"stats":{},"skills":[]}]})"); },
                ThrowsMessage<ArgumentError>("Record 5 of mobs: MobBlueprintDto.modifier is absent."));
}

TEST(Conversions, AValueOutOfItsRangeIsRefusedByName) {
    const auto wallet = [](std::string_view amount) {
        return Convert<WalletDto>(
            fmt::format(R"({{"currencies":[{{"currencyType":{{"value":1}},"amount":{}}}]}})", amount));
    };
    const auto stack = [](std::string_view count) {
        return ToDomain(Json::Deserialize<InventoryItemDto>(fmt::format(R"({{"count":{}}})", count)));
    };
    const auto level = [](std::string_view value) {
        return Convert<ProgressionDto>(fmt::format(R"({{"level":{}}})", value));
    };
    const auto position = [](std::string_view x) {
        return Convert<Vector3Dto>(fmt::format(R"({{"x":{},"y":0,"z":0}})", x));
    };
    // Accepted values come first, some right at a limit: a stack of 2147483647 passes and one more
    // is refused below.
    EXPECT_EQ(wallet("0").currencies[0].amount, 0);
    EXPECT_EQ(stack("2147483647")->count, 2147483647);
    EXPECT_EQ(level("60").level, 60);
    EXPECT_EQ(position("-812.5").x, -812.5f);

    // Messages quote the number as it was sent, so the check has to come before any narrowing to a
    // smaller type. 3e38 still fits a float, whose largest value is about 3.4e38, but 1e308 does
    // not, so for that one only part of the text is expected.
    const std::pair<std::function<void()>, const char*> refused[] = {
        {[&] { wallet("-2147483648"); }, "A currency amount of -2147483648 is out of range."},
        {[&] { stack("-9223372036854775808"); }, "A stack count of -9223372036854775808 is out of range."},
        {[&] { stack("2147483648"); }, "A stack count of 2147483648 is out of range."},
        {[&] { level("2147483647"); }, "A level of 2147483647 is out of range."},
        {[&] { level("-1"); }, "A level of -1 is out of range."},
        {[&] { position("3e38"); }, "A coordinate of 3e+38 is out of range."},
        {[&] { position("1e308"); }, "out of range"},
        {[] { Convert<HeroPublicProfileDto>(R"({"heroClass":99})"); }, "A hero class of 99 is out of range."},
        {[] { Convert<HeroPublicProfileDto>(R"({"level":2147483647})"); }, "A hero level of 2147483647"},
    };
    // The cases may throw different types, hence the common base class; the text streamed at the
    // end tells which case failed.
    for (const auto& [convert, message] : refused)
        EXPECT_THAT(convert, ThrowsMessage<std::exception>(HasSubstr(message))) << message;
}

TEST(ResponseExtensions, EveryErrorBecomesStatus500) {
    using ResponseExtensions::AsResponse;
    const CompletionSource<> cancelled;
    // Cancellation counts as an error too and must come back as a status, not be thrown by
    // Result().
    cancelled.TrySetCanceled();
    const auto refuse = [](int) -> int { throw ArgumentError("No."); };

    EXPECT_EQ(*AsResponse(FromResult(3)).Result().result, 3);
    EXPECT_TRUE(AsResponse(Task<>()).Result().IsSuccessful());
    EXPECT_EQ(AsResponse(cancelled.GetTask()).Result().status.code, 500);
    // The task itself succeeds here; the function applied to its result throws, and its message
    // must reach the status.
    EXPECT_EQ(AsResponse(FromResult(3), refuse).Result().status.message, "No.");
}

} // namespace
} // namespace tolvaris
