#pragma once

#include "core/Scheduler.h"
#include "net/MemoryNetwork.h"
#include "tests/net/ScriptedHub.h"

#include <gmock/gmock.h>

namespace tolvaris {

/// A scripted server behind an in-memory network, on a virtual clock.
class ClientFixture : public testing::Test {
protected:
    void Run(double seconds) {
        for (int frame = 0; frame < seconds * 10; ++frame) {
            network.Pump();
            scheduler.Tick(0.1000001);
        }
    }

    template <class T>
    Task<T> Finished(Task<T> task) {
        for (int frame = 0; frame < 50 && !task.IsCompleted(); ++frame)
            Run(0.1);
        return task;
    }

    /// Finishes a task whose HTTP request is answered like this.
    template <class T>
    Task<T> Answered(Task<T> task, int status, std::string body) {
        server.answers.push_back({status, std::move(body)});
        return Finished(std::move(task));
    }

    ScriptedHub server;
    MemoryNetwork network{server};
    Scheduler scheduler{DateTime::FromCivil(2025, 1, 1)};
};

} // namespace tolvaris
