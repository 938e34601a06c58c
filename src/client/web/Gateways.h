#pragma once

#include "core/Task.h"
#include "protocol/Response.h"
#include "protocol/records/EconomyBlueprintDtos.h"
#include "protocol/records/HeroDtos.h"
#include "protocol/records/SessionDtos.h"

// The few operations that the server also offers as plain HTTP endpoints. The game itself uses the hub.
// Every call ends with an envelope and never throws.

namespace tolvaris {

/// The administration of the heroes' base stats.
class IBaseStatsBlueprintsGateway {
public:
    virtual ~IBaseStatsBlueprintsGateway() = default;

    virtual Task<Response<BaseStatsBlueprintDto>> Create(const BaseStatsBlueprintDto& item) = 0;
    virtual Task<Response<BaseStatsBlueprintDto>> Update(const BaseStatsBlueprintDto& item) = 0;
    virtual Task<Response<BaseStatsBlueprintDto>> Get(Id<BaseStatsBlueprint> id) = 0;
    virtual Task<Response<std::vector<BaseStatsBlueprintDto>>> GetAll() = 0;
    virtual Task<Response<>> Delete(Id<BaseStatsBlueprint> id) = 0;
};

/// The shape of a gateway that administers one kind of record. Nothing implements it yet: the base-stats gateway
/// above has a shape of its own.
template <class TDto>
class ICrudGateway {
public:
    virtual ~ICrudGateway() = default;

    virtual Task<Response<TDto>> Create(const TDto& item) = 0;
    virtual Task<Response<TDto>> Update(const TDto& item) = 0;
    virtual Task<Response<TDto>> Delete(std::int64_t id) = 0;
    virtual Task<Response<std::vector<TDto>>> Update(const std::vector<TDto>& items) = 0;
    virtual Task<Response<TDto>> Get(std::int64_t id) = 0;
};

namespace Web {

/// Accounts; `token` is the account service's session ticket.
class IUserGateway {
public:
    virtual ~IUserGateway() = default;

    virtual Task<Response<SessionTokenDto>> LoginUser(const std::string& token) = 0;
    virtual Task<Response<UserDto>> CreateUser(const std::string& token) = 0;
};

/// A user's heroes.
class IHeroGateway {
public:
    virtual ~IHeroGateway() = default;

    virtual Task<Response<HeroDto>> CreateHero(std::int64_t ownerUserId, const std::string& name,
                                               HeroClass heroClass) = 0;
    virtual Task<Response<std::vector<HeroDto>>> GetHeroesByUser(std::int64_t userId) = 0;
};

/// The server's clock.
class IUtilsGateway {
public:
    virtual ~IUtilsGateway() = default;

    virtual Task<Response<TimeDto>> GetCurrentTime() = 0;
};

/// The server's HTTP endpoints, a gateway an area.
class IGameClient {
public:
    virtual ~IGameClient() = default;

    virtual IUserGateway& User() = 0;
    virtual IHeroGateway& Hero() = 0;
    virtual IUtilsGateway& Utils() = 0;
    virtual IBaseStatsBlueprintsGateway& BaseStatsBlueprints() = 0;
};

} // namespace Web
} // namespace tolvaris
