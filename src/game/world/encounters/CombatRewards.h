#pragma once

#include "engine/platform/Math.h"

#include <span>

namespace tolvaris {

class ClientState;
struct CombatReward;

/// Adds what a fight earned to the hero's belongings, then its quest progress; the pickups fly from `sources`.
/// The hero's health after the fight is the caller's to set: after this when a solo fight is claimed, before it in
/// a group fight.
void ApplyCombatReward(ClientState& clientState, const CombatReward& reward, std::span<const Vec3> sources);

} // namespace tolvaris
