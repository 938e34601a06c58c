/*
 * Defines the conversions between players' wire and domain records. Most hand their members to
 * MembersToDomain or MembersToDto, which also run the range checks on what is received. The ones
 * written out add what a copy by name cannot supply: a hero's id from outside the record,
 * rounding, a shared pointer, or times relative to a reference.
 */
#include "protocol/Conversions.h"

#include "protocol/MemberCopy.h"
#include "protocol/json/PlayerRecordMembers.h"

#include <cmath>

namespace tolvaris {
namespace {

using detail::MembersToDomain;
using detail::MembersToDto;

// Seconds become whole milliseconds before they become ticks: 0.0625 s is 62.5 ms and counts as
// 63.
DateTime AddOffset(DateTime reference, double seconds) {
    constexpr std::int64_t longest = DateTime::maxTicks / TimeSpan::ticksPerMillisecond;
    const double milliseconds = std::round(seconds * 1000);
    // This must precede the cast, which is undefined for a double that an int64 cannot hold; the
    // bound also keeps the product within maxTicks. NaN fails the comparison and ends in the
    // throw.
    if (std::abs(milliseconds) <= static_cast<double>(longest)) {
        const DateTime time{reference.ticks + static_cast<std::int64_t>(milliseconds) * TimeSpan::ticksPerMillisecond};
        if (time >= DateTime::MinValue() && time <= DateTime::MaxValue())
            return time;
    }
    throw ArgumentError("A movement's offset leaves the range of a timestamp.");
}

} // namespace

// Wallet, for instance, yields WalletExtensions, Wallet and WalletDto. The header declares from
// the same list, so a new entry is declared and defined together.
#define TOLVARIS_DEFINE(Record) TOLVARIS_DEFINE_CONVERSIONS(Record##Extensions, Record, Record##Dto)
TOLVARIS_MIRRORED_RECORDS(TOLVARIS_DEFINE)
#undef TOLVARIS_DEFINE

Vector3Dto Vector3Extensions::ToDto(const Vector3f& record) {
    return MembersToDto<Vector3Dto>(record.Round());
}

Vector3f Vector3Extensions::ToDomain(const Vector3Dto& dto) {
    // The range check inside MembersToDomain sees the coordinates as received; rounding comes
    // after it.
    return MembersToDomain<Vector3f>(dto).Round();
}

InventoryItemDto InventoryItemExtensions::ToDto(const InventoryItem& record) {
    return MembersToDto<InventoryItemDto>(record);
}

InventoryItemDto InventoryItemExtensions::ToDto(const InventoryItemPtr& record) {
    // One null pointer in a list of items therefore fails the conversion of the whole list.
    if (!record)
        throw ArgumentError("The item is absent.");
    return ToDto(*record);
}

InventoryItemPtr InventoryItemExtensions::ToDomain(const InventoryItemDto& dto) {
    return std::make_shared<InventoryItem>(MembersToDomain<InventoryItem>(dto));
}

HeroDto HeroExtensions::ToDto(const Hero& record) {
    return MembersToDto<HeroDto>(record);
}

UserDto UserExtensions::ToDto(const User& record) {
    return MembersToDto<UserDto>(record);
}

QuestStateDto QuestStateExtensions::ToDto(const QuestState& record) {
    return MembersToDto<QuestStateDto>(record);
}

QuestState QuestStateExtensions::ToDomain(const QuestStateDto& dto, std::int64_t heroId) {
    auto state = MembersToDomain<QuestState>(dto);
    // The copy fills only members that the wire record has, so the id is set afterwards.
    state.heroId = heroId;
    return state;
}

QuestStateCollectionDto QuestStateCollectionExtensions::ToDto(const std::vector<QuestState>& states,
                                                              std::int64_t heroId) {
    return {.heroId = heroId, .questStates = tolvaris::ToDto(states)};
}

std::vector<QuestState> QuestStateCollectionExtensions::ToDomain(const QuestStateCollectionDto& dto) {
    return tolvaris::ToDomain(dto.questStates, dto.heroId);
}

QuestStateUpdateDto QuestStateUpdateExtensions::ToDto(const QuestStateUpdate& record) {
    return MembersToDto<QuestStateUpdateDto>(record);
}

QuestStateUpdate QuestStateUpdateExtensions::ToDomain(const QuestStateUpdateDto& dto, std::int64_t heroId) {
    // Here the id is context, for the members whose conversion takes one.
    return MembersToDomain<QuestStateUpdate>(dto, heroId);
}

CombatRewardDto CombatRewardExtensions::ToDto(const CombatReward& record) {
    return MembersToDto<CombatRewardDto>(record);
}

CombatReward CombatRewardExtensions::ToDomain(const CombatRewardDto& dto, std::int64_t heroId) {
    return MembersToDomain<CombatReward>(dto, heroId);
}

MovementSegmentUpdateDto MovementSegmentUpdateExtensions::ToDto(const MovementSegment& record, DateTime reference) {
    return {.startOffset = (record.start - reference).TotalSeconds(),
            .endOffset = (record.end - reference).TotalSeconds(),
            .from = Vector3Extensions::ToDto(record.from),
            .to = Vector3Extensions::ToDto(record.to),
            .type = record.type,
            .zoneId = record.zoneId,
            .areaId = record.areaId};
}

MovementSegment MovementSegmentUpdateExtensions::ToDomain(const MovementSegmentUpdateDto& dto, DateTime reference) {
    return {.start = AddOffset(reference, dto.startOffset),
            .end = AddOffset(reference, dto.endOffset),
            .from = Vector3Extensions::ToDomain(*dto.from),
            .to = Vector3Extensions::ToDomain(*dto.to),
            .zoneId = dto.zoneId,
            .areaId = dto.areaId,
            .type = dto.type};
}

} // namespace tolvaris
