#pragma once

#include "core/Task.h"

namespace tolvaris {

/// Waits for a step after which its flow must go on in any case. A failure is logged.
inline Task<> LogFailure(Task<> step) {
    try {
        co_await step;
    } catch (...) {
        Ignore(step);
    }
}

} // namespace tolvaris
