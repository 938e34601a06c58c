#pragma once

#include "sandbox/Realm.h"

namespace tolvaris::sandbox {

/// The owner of the heroes that no player controls. They are not saved.
inline constexpr std::int64_t scriptedUser = 0;

/// A hero of level 1 at the start position, with its first skills and the "hero.starter_" items, currencies and quests.
HeroRecord& CreateHero(Realm& realm, std::int64_t userId, std::string_view name, HeroClass heroClass);

std::vector<HeroDto> GetHeroesByUser(const Realm& realm, std::int64_t userId);
/// Unknown heroes are left out.
std::vector<HeroPublicProfileDto> GetPublicProfiles(const Realm& realm, const std::vector<std::int64_t>& heroIds);
WalletDto GetWallet(const Realm& realm, const HeroRecord& hero);
std::vector<ProgressionDto> GetProgression(const Realm& realm, const HeroRecord& hero);

} // namespace tolvaris::sandbox
