#include "game/world/objects/WorldObjectWakeList.h"

#include "core/Scheduler.h"
#include "core/Waits.h"
#include "game/state/time/IServerTime.h"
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
}

void WorldObjectWakeList::WakeAll() {
    for (const Sleeper& sleeper : std::exchange(sleepers, {}))
        if (const Ref<WorldObjectView> view = sleeper.view.Lock())
            view->WakeUp(sleeper.ticket);
}

void WorldObjectWakeList::Close() {
    closed = true;
    WakeAll();
}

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
