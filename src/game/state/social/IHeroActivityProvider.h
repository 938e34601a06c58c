#pragma once

#include "core/ReactiveProperty.h"
#include "protocol/records/SocialDtos.h"

namespace tolvaris {

/// What each hero is doing, as far as the server has pushed it.
class IHeroActivityProvider {
public:
    virtual ~IHeroActivityProvider() = default;

    /// The same property for the whole session; the activity is `None` until the first push.
    virtual const ReactiveProperty<HeroActivityDto>& Get(std::int64_t id) = 0;
};

} // namespace tolvaris
