#pragma once

#include "core/DateTime.h"

#include <functional>
#include <map>

namespace tolvaris::sandbox {

/// Things to do later. Those due at the same moment run in the order they were added.
class Agenda {
public:
    void Add(DateTime due, std::function<void()> action) { actions.emplace(due, std::move(action)); }

    void RunDue(DateTime now) {
        while (!actions.empty() && actions.begin()->first <= now)
            actions.extract(actions.begin()).mapped()();
    }

private:
    std::multimap<DateTime, std::function<void()>> actions;
};

} // namespace tolvaris::sandbox
