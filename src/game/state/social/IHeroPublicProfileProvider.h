#pragma once

#include "core/ReactiveProperty.h"
#include "domain/player/PlayerRecords.h"

namespace tolvaris {

/// The public profiles of heroes. Until one has loaded, and after a failed load, it is the empty profile (hero id 0).
class IHeroPublicProfileProvider {
public:
    virtual ~IHeroPublicProfileProvider() = default;

    /// The same property for the whole session. The first call for a hero loads it in the background.
    virtual const ReactiveProperty<HeroPublicProfile>& Get(std::int64_t id) = 0;
    /// As `Get`, but loads the profile again.
    virtual const ReactiveProperty<HeroPublicProfile>& ForceRefresh(std::int64_t id) = 0;
    /// The value of `Get`, once no request for it is in flight.
    virtual Task<HeroPublicProfile> Fetch(std::int64_t id) = 0;
};

} // namespace tolvaris
