#include "protocol/CombatConversions.h"

#include "protocol/MemberCopy.h"
#include "protocol/json/PlayerRecordMembers.h"

namespace tolvaris {
namespace {

/// The context in which an outcome's rewards are converted.
struct RewardedHeroes {
    const WireList<std::int64_t>& ids;

    friend std::vector<CombatReward> ToDomain(const std::vector<CombatRewardDto>& rewards,
                                              const RewardedHeroes& heroes) {
        std::vector<CombatReward> converted;
        // The number converted so far is the next reward's position: with ids {7, 9}, the second
        // reward sees size 1 and gets 9.
        for (const CombatRewardDto& reward : rewards)
            converted.push_back(ToDomain(reward, At(*heroes.ids, std::ssize(converted))));
        return converted;
    }
};

} // namespace

TOLVARIS_DEFINE_CONVERSIONS(CombatHeroUnitSetupExtensions, CombatHeroUnitSetup, CombatHeroUnitSetupDto)
TOLVARIS_DEFINE_CONVERSIONS(GroupFightExtensions, GroupFight, GroupFightDto)

GroupFightOutcomeDto GroupFightOutcomeExtensions::ToDto(const GroupFightOutcome& record) {
    return detail::MembersToDto<GroupFightOutcomeDto>(record);
}

GroupFightOutcome GroupFightOutcomeExtensions::ToDomain(const GroupFightOutcomeDto& dto) {
    return detail::MembersToDomain<GroupFightOutcome>(dto, RewardedHeroes{dto.heroes});
}

} // namespace tolvaris
