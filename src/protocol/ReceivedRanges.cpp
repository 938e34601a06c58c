#include "protocol/ReceivedRanges.h"

#include "core/Enum.h"
#include "core/Errors.h"
#include "domain/items/InventoryItem.h"
#include "domain/movement/Vector3f.h"
#include "domain/player/PlayerRecords.h"
#include "domain/player/Progression.h"
#include "domain/player/SkillCollection.h"
#include "domain/player/Wallet.h"

#include <fmt/format.h>

#include <cmath>
#include <cstdint>
#include <limits>

namespace tolvaris {
namespace {

/// Far above any level that the game data gives, far below where sums of levels could overflow.
constexpr int highestLevel = 10'000;
/// A stack holds what a counter on the screen can show, and arithmetic on it cannot overflow.
constexpr std::int64_t largestStack = std::numeric_limits<std::int32_t>::max();
/// Zones measure some hundreds of metres; a float has no centimetres left far beyond this.
constexpr float farthestCoordinate = 1'000'000;

template <class T>
void Require(bool inRange, std::string_view what, T value) {
    if (!inRange)
        throw ArgumentError(fmt::format("{} of {} is out of range.", what, value));
}

} // namespace

void CheckReceived(const WalletCurrencyState& currency) {
    Require(currency.amount >= 0, "A currency amount", currency.amount);
}

void CheckReceived(const InventoryItem& item) {
    Require(item.count >= 0 && item.count <= largestStack, "A stack count", item.count);
    Require(item.requiredLevel >= 0 && item.requiredLevel <= highestLevel, "An item level", item.requiredLevel);
}

void CheckReceived(const Progression& progression) {
    Require(progression.level >= 0 && progression.level <= highestLevel, "A level", progression.level);
    Require(progression.value >= 0, "A level's progress", progression.value);
}

void CheckReceived(const SkillProgression& skill) {
    Require(skill.level >= 0 && skill.level <= highestLevel, "A skill level", skill.level);
}

void CheckReceived(const Vector3f& position) {
    for (const float coordinate : {position.x, position.y, position.z})
        Require(std::isfinite(coordinate) && std::abs(coordinate) <= farthestCoordinate, "A coordinate", coordinate);
}

void CheckReceived(const HeroPublicProfile& profile) {
    Require(IsDefined(profile.heroClass), "A hero class", static_cast<int>(profile.heroClass));
    Require(profile.level >= 0 && profile.level <= highestLevel, "A hero level", profile.level);
}

} // namespace tolvaris
