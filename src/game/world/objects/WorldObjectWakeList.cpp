/*
 * Keeps two sets of sleepers and wakes each in the frame where it has something to do again. Views
 * lie in a heap ordered by wake time and are held weakly, with a ticket that tells a current entry
 * from a stale one. Aggros lie in two parallel arrays, where an owner's place is its index.
 * WakeEachFrame drives both through WakeDue until Close empties them.
 */
#include "game/world/objects/WorldObjectWakeList.h"

#include "core/Scheduler.h"
#include "core/Waits.h"
#include "game/state/time/IServerTime.h"
#include "game/world/objects/Aggro.h"
#include "game/world/objects/WorldObjectView.h"

#include <algorithm>

namespace tolvaris {

void WorldObjectWakeList::Add(WorldObjectView& view, std::uint32_t ticket, DateTime wakeAt, float deltaTime) {
    if (closed)
        return;
    // Every frame that changed the frame time began by waking all, so those that are left stood still with this one.
    sleepersDeltaTime = deltaTime;
    sleepers.push_back({wakeAt, &view, ticket});
    std::ranges::push_heap(sleepers, WakesLater);
}

void WorldObjectWakeList::WakeDue(DateTime now, float deltaTime) {
    if (deltaTime != sleepersDeltaTime || now < lastNow) {
        WakeAll();
    } else {
        // Entries of views woken by other means stay in the heap until due; their old ticket then
        // makes WakeUp do nothing.
        while (!sleepers.empty() && sleepers.front().wakeAt <= now) {
            std::ranges::pop_heap(sleepers, WakesLater);
            const Sleeper due = std::move(sleepers.back());
            sleepers.pop_back();
            if (const Ref<WorldObjectView> view = due.view.Lock())
                view->WakeUp(due.ticket);
        }
    }
    sleepersDeltaTime = deltaTime;
    lastNow = now;

    // As each aggro's own frame would: the one whose count reaches 0 checks in this frame, and counts itself.
    for (std::uint32_t place = 0; place < countdowns.size();) {
        // With 0.05 s left and frames of 0.02 s, 0.03 and then 0.01 are stored, and the third
        // frame wakes the aggro. It is handed the 0.01 from before this frame's subtraction, as it
        // counts this frame itself. `place` stays put then, because the last countdown, not yet
        // counted this frame, may have moved there.
        if (const float left = countdowns[place] - deltaTime; !(left <= 0)) {
            countdowns[place++] = left;
            continue;
        }
        Aggro& due = *countdownOwners[place];
        due.WakeUp(RemoveCountdown(place));
    }
}

std::uint32_t WorldObjectWakeList::AddCountdown(Aggro& aggro, float seconds) {
    countdowns.push_back(seconds);
    countdownOwners.push_back(&aggro);
    return static_cast<std::uint32_t>(countdowns.size() - 1);
}

float WorldObjectWakeList::RemoveCountdown(std::uint32_t place) {
    const float left = countdowns[place];
    FillCountdown(place);
    return left;
}

// Removing place 1 of 4 moves the entry at 3 to 1 and tells its owner, whose stored place would
// otherwise point past the end.
void WorldObjectWakeList::FillCountdown(std::uint32_t place) {
    if (place + 1 != countdowns.size()) {
        countdowns[place] = countdowns.back();
        countdownOwners[place] = countdownOwners.back();
        countdownOwners[place]->countdown = place;
    }
    countdowns.pop_back();
    countdownOwners.pop_back();
}

void WorldObjectWakeList::WakeAll() {
    // Emptied before the loop, so that an entry added during a wake cannot disturb the iteration.
    for (const Sleeper& sleeper : std::exchange(sleepers, {}))
        if (const Ref<WorldObjectView> view = sleeper.view.Lock())
            view->WakeUp(sleeper.ticket);
}

void WorldObjectWakeList::Close() {
    // Set first, so that Add refuses a view that tries to sleep again while being woken.
    closed = true;
    WakeAll();
    while (!countdowns.empty()) {
        Aggro& owner = *countdownOwners.back();
        owner.WakeUp(RemoveCountdown(static_cast<std::uint32_t>(countdowns.size() - 1)));
    }
}

// The coroutine shares ownership of the list, which therefore lives at least until the first frame
// after Close.
Task<> WorldObjectWakeList::WakeEachFrame(std::shared_ptr<WorldObjectWakeList> list, const IServerTime* serverTime,
                                          const Scheduler* clock) {
    for (;;) {
        co_await NextFrame();
        if (list->IsClosed())
            co_return;
        list->WakeDue(serverTime->UtcNow(), clock->DeltaTime());
    }
}

} // namespace tolvaris
