#pragma once

#include <algorithm>

namespace tolvaris {

/// How long the start waits before it tries a failed step again: 2.5 s after the first failure and 2.5 s more after
/// each further one, up to the 15 s at which the game connection also settles. A server that is down is not hammered,
/// and one that is back is found soon.
inline double StartupRetrySeconds(int failures) {
    return std::min(2.5 * failures, 15.0);
}

} // namespace tolvaris
