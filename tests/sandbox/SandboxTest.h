/*
 * Gives sandbox tests a GoogleTest fixture with a signed-in client, short names for ids of the
 * starter world, and helpers that reduce a call to its status code, look up a record on the server
 * or gather events.
 */
#pragma once

#include "protocol/Conversions.h"
#include "tests/support/SandboxFixture.h"

#include <gmock/gmock.h>

namespace tolvaris::sandbox {

/// What the tests use of the starter world.
namespace Starter {
inline constexpr int village = 18, meadow = 19, shore = 20, camp = 30;
inline constexpr int trader = 103, slime = 107, secondSlime = 108, goldenSlime = 113, banditChief = 131, herb = 133,
                     moonpetal = 143;
// Ids are unique only within one kind of record: 131 is `banditChief` above and `robe` here.
inline constexpr int sword = 101, greatsword = 102, shield = 110, robe = 131, wisp = 211;
inline constexpr int sunleaf = 1, perch = 3;
} // namespace Starter

class SandboxTest : public testing::Test, public SandboxFixture {
protected:
    using SandboxFixture::SandboxFixture;

    static constexpr auto gold = CurrencyBlueprint::Gold;
    static constexpr auto energy = CurrencyBlueprint::Energy;
    static constexpr auto health = CurrencyBlueprint::Health;

    template <class T>
    int CodeOf(Task<Response<T>> call) {
        return Await(call).status.code;
    }

    template <class T>
    BlueprintPtr<T> Record(std::int64_t id) const {
        return server.realm.Get(Id<T>(id));
    }

    /// Keeps what an event carries.
    template <class T>
    const std::vector<T>& Collect(const Event<const T&>& event) {
        // The handler's copy of the pointer keeps the list alive, so the returned reference holds
        // only as long as the subscription in `subscriptions`.
        const auto heard = std::make_shared<std::vector<T>>();
        subscriptions += event.Subscribe([heard](const T& value) { heard->push_back(value); });
        return *heard;
    }

    Subscriptions subscriptions;
};

} // namespace tolvaris::sandbox
