#include "core/Event.h"

#include "core/ScopeGuard.h"

#include <algorithm>

namespace tolvaris::detail {

struct HandlerList::State {
    struct Slot {
        std::uint64_t id;
        /// Null once detached. Shared, so that a running handler survives its own removal.
        std::shared_ptr<Handler> handler;
    };

    std::vector<Slot> slots;
    std::uint64_t nextId = 0;
    int raising = 0;

    void Remove(std::uint64_t id) {
        const auto slot = std::ranges::lower_bound(slots, id, {}, &Slot::id);
        if (slot == slots.end() || slot->id != id)
            return;
        // Destroyed last: its captures may hold further subscriptions to this event.
        const std::shared_ptr<Handler> handler = std::move(slot->handler);
        if (raising == 0)
            slots.erase(slot);
    }
};

Subscription HandlerList::Add(Handler handler) {
    if (!state)
        state = std::make_shared<State>();
    const std::uint64_t id = state->nextId++;
    state->slots.push_back({id, std::make_shared<Handler>(std::move(handler))});
    return Subscription([weak = std::weak_ptr(state), id] {
        if (const auto list = weak.lock())
            list->Remove(id);
    });
}

void HandlerList::Raise(const void* arguments) const {
    const std::shared_ptr<State> list = state;
    if (!list)
        return;
    ++list->raising;
    const ScopeGuard sweep([&list] {
        if (--list->raising == 0)
            std::erase_if(list->slots, [](const State::Slot& slot) { return !slot.handler; });
    });
    for (std::size_t i = 0, count = list->slots.size(); i < count; ++i)
        if (const std::shared_ptr<Handler> handler = list->slots[i].handler)
            (*handler)(arguments);
}

void HandlerList::Clear() {
    if (const std::shared_ptr<State> list = std::exchange(state, nullptr)) {
        ++list->raising;
        for (State::Slot& slot : list->slots)
            slot.handler = nullptr;
        --list->raising;
    }
}

bool HandlerList::IsEmpty() const {
    return !state ||
           std::ranges::none_of(state->slots, [](const State::Slot& slot) { return slot.handler != nullptr; });
}

} // namespace tolvaris::detail
