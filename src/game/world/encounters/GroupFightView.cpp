/*
 * Fills a row of slots from the last group it was given and does so again on every update, so a
 * member whose timestamp grows too old vanishes without any new message. Refreshing does nothing
 * until Initialize has set the clock.
 */
#include "game/world/encounters/GroupFightView.h"

#include "game/state/social/IHeroPublicProfileProvider.h"
#include "game/state/time/IServerTime.h"
#include "game/world/encounters/HeroSlotView.h"

namespace tolvaris {

void GroupFightView::Initialize(const IServerTime& time, IHeroPublicProfileProvider& profiles, int limit) {
    serverTime = &time;
    heroPublicProfileProvider = &profiles;
    for (int i = 0; const Ref<HeroSlotView>& slot : slots)
        slot->SetActive(i++ < limit);
}

void GroupFightView::UpdateGroup(const GroupFight& group) {
    currentGroup = group;
    RefreshGroup();
}

void GroupFightView::RefreshGroup() {
    if (!serverTime)
        return;
    const DateTime now = serverTime->UtcNow();
    const std::size_t members = std::min(currentGroup.heroes.size(), currentGroup.timestamps.size());
    auto slot = slots.begin();
    // The slot advances only for a member who is shown, so a stale one leaves no gap: if the
    // second of three is stale, the third takes slot two.
    for (std::size_t i = 0; i < members && slot != slots.end(); ++i)
        if ((now - currentGroup.timestamps[i]).TotalSeconds() <= GroupFight::InactiveTimeLimitInSeconds)
            (*slot++)->SetHero(heroPublicProfileProvider->Get(currentGroup.heroes[i]).Value());
    for (; slot != slots.end(); ++slot)
        (*slot)->SetEmpty();
}

} // namespace tolvaris
