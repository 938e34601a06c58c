#pragma once

#include "protocol/BlueprintConversions.h"
#include "protocol/CombatConversions.h"
#include "protocol/WireJson.h"

namespace tolvaris {

/// Calls `visit<T>(id)` with the record that the samples in `replies/` carry under each invocation id.
template <class Visit>
void ForEachReplyType(Visit visit) {
    std::uint64_t id = 0;
    const auto next = [&]<class... T>() { (visit.template operator()<T>(++id), ...); };
    // 1 to 9
    next.template operator()<HeroDto, InventoryDto, EquipmentChangeDto, WalletDto, ProgressionPurchaseResultDto,
                             HeroPublicProfileDto, SkillCollectionDto, SkillProgressionDto, HeroMovementDto>();
    // 10 to 19
    next.template operator()<PurchaseResultDto, SkillUpgradeResultDto, QuestStateCollectionDto, QuestRewardDto,
                             QuickIdleOutcomeDto, ConsumeGatherOutcomeDto, DefeatedEncounterLogEntryDto,
                             ConsumedGatherLogEntryDto, MobKillsDto, HeroMovementOffsetDto>();
    // 20 to 29
    next.template operator()<FightEncounterResponseDto, FightPlayerResponseDto, GroupFightDto, GroupFightUpdatedDto,
                             GroupFightOutcomeDto, SessionTokenDto, ServerInfoDto, TimeDto, UserDto, ChatMessageDto>();
    // 30 to 34
    next.template operator()<HeroActivityDto, LeaderboardEntryDto, BlueprintsRefreshedDto, BlueprintCollectionDto,
                             MovementSegmentDto>();
}

/// The record after a trip to the domain and back, where it has such conversions.
template <class Dto>
Dto ThroughDomain(const Dto& dto) {
    if constexpr (std::is_same_v<Dto, QuestStateCollectionDto>)
        return ToDto(ToDomain(dto), dto.heroId);
    else if constexpr (requires { ToDto(ToDomain(dto)); })
        return ToDto(ToDomain(dto));
    else
        return dto;
}

} // namespace tolvaris
