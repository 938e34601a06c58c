/*
 * Checks that a run without the two environment variables starts no debug menu, and that a restart
 * with both set sends one request whose refusal is only logged.
 */
#include "core/ScopeGuard.h"
#include "tests/journeys/Journey.h"

#include <cstdlib>

namespace tolvaris {
namespace {

TEST_F(Journey, TheDebugMenuStartsOnlyWithATokenAndItsFailureStopsNothing) {
    EnterWorld();
    EXPECT_EQ(Logged("Starting debug menu"), 0);

    setenv("TOLVARIS_DEBUG_MENU_URL", "http://menu.test", 1);
    setenv("TOLVARIS_DEBUG_MENU_TOKEN", "open-sesame", 1);
    // The variables belong to the whole process, so they must go however the test ends.
    const ScopeGuard forget([] {
        unsetenv("TOLVARIS_DEBUG_MENU_URL");
        unsetenv("TOLVARIS_DEBUG_MENU_TOKEN");
    });
    // The request reaches the sandbox, which is no such service.
    ExpectError("refused the instance");
    Restart();
    EXPECT_EQ(Logged("Requesting instance"), 1);
    EXPECT_GT(Logged("refused the instance"), 0);
    EXPECT_EQ(Logged("open-sesame"), 0);
}

} // namespace
} // namespace tolvaris
