/*
 * Implements the HTTP gateways as thin classes that pair a path with a kind of request and leave
 * sending, reading and failures to HttpClientBase. GameClient builds one of each and hands it out
 * through its interface. A body is serialized before the call returns, so arguments taken by
 * reference need to live no longer than that.
 */
#include "client/web/GameClient.h"

#include "client/web/HttpClientBase.h"

namespace tolvaris {
namespace {

struct CreateHeroMessage {
    std::int64_t ownerUserId = 0;
    std::string name;
    HeroClass heroClass{};
};
// Boost.Describe knows only the members listed here, so a new field has to be added to this list
// as well.
BOOST_DESCRIBE_STRUCT(CreateHeroMessage, (), (ownerUserId, name, heroClass))

} // namespace

// Stands outside the unnamed namespace, since a specialization must be in a namespace that
// encloses its template, and before HeroClient, whose call would otherwise use the general
// template first.
template <>
inline constexpr bool keepsJsonNames<CreateHeroMessage> = true;

namespace Web {
namespace {

class UserClient final : public HttpClientBase, public IUserGateway {
public:
    using HttpClientBase::HttpClientBase;

    // The token is the whole body, serialized as a bare value and not as a field of an object.
    Task<Response<SessionTokenDto>> LoginUser(const std::string& token) override {
        return SendPostRequest<SessionTokenDto>("/api/game/user/login-user", token);
    }

    Task<Response<UserDto>> CreateUser(const std::string& token) override {
        return SendPostRequest<UserDto>("/api/game/user/create-user", token);
    }
};

class HeroClient final : public HttpClientBase, public IHeroGateway {
public:
    using HttpClientBase::HttpClientBase;

    Task<Response<HeroDto>> CreateHero(std::int64_t ownerUserId, const std::string& name,
                                       HeroClass heroClass) override {
        // Filled by position, so the arguments must keep the order of the struct's fields.
        return SendPostRequest<HeroDto>("/api/game/hero/create-hero", CreateHeroMessage{ownerUserId, name, heroClass});
    }

    Task<Response<std::vector<HeroDto>>> GetHeroesByUser(std::int64_t userId) override {
        return SendGetRequest<std::vector<HeroDto>>("/api/game/hero/get-heroes-by-user", userId);
    }
};

class UtilsClient final : public HttpClientBase, public IUtilsGateway {
public:
    using HttpClientBase::HttpClientBase;

    Task<Response<TimeDto>> GetCurrentTime() override {
        return SendGetRequest<TimeDto>("/api/game/utils/get-current-time");
    }
};

class BaseStatsBlueprintsClient final : public HttpClientBase, public IBaseStatsBlueprintsGateway {
public:
    using HttpClientBase::HttpClientBase;

    Task<Response<BaseStatsBlueprintDto>> Create(const BaseStatsBlueprintDto& item) override {
        return SendPostRequest<BaseStatsBlueprintDto>("/api/game/basestatsblueprints/create", item);
    }

    Task<Response<BaseStatsBlueprintDto>> Update(const BaseStatsBlueprintDto& item) override {
        return SendPostRequest<BaseStatsBlueprintDto>("/api/game/basestatsblueprints/update", item);
    }

    Task<Response<BaseStatsBlueprintDto>> Get(Id<BaseStatsBlueprint> id) override {
        return SendGetRequest<BaseStatsBlueprintDto>("/api/game/basestatsblueprints/get", id.value);
    }

    Task<Response<std::vector<BaseStatsBlueprintDto>>> GetAll() override {
        return SendGetRequest<std::vector<BaseStatsBlueprintDto>>("/api/game/basestatsblueprints/get-all");
    }

    // Gives an envelope without a result, so only its status tells whether the deletion worked.
    Task<Response<>> Delete(Id<BaseStatsBlueprint> id) override {
        return SendDeleteRequest<void>("/api/game/basestatsblueprints/delete", id.value);
    }
};

} // namespace

// Each gateway gets its own copy of the address and shares the serializer. `network` is kept by
// reference and must outlive this object and its requests. `userId` is only stored for UserId();
// the gateways are not given it and take ids from the arguments of each call.
GameClient::GameClient(std::int64_t userId, INetwork& network, const std::string& baseAddress,
                       const std::shared_ptr<const IJsonSerializer>& jsonSerializer,
                       const CancellationToken& lifetimeCancellationToken)
    : userId(userId),
      user(std::make_unique<UserClient>(network, baseAddress, jsonSerializer, lifetimeCancellationToken)),
      hero(std::make_unique<HeroClient>(network, baseAddress, jsonSerializer, lifetimeCancellationToken)),
      utils(std::make_unique<UtilsClient>(network, baseAddress, jsonSerializer, lifetimeCancellationToken)),
      baseStatsBlueprints(std::make_unique<BaseStatsBlueprintsClient>(network, baseAddress, jsonSerializer,
                                                                      lifetimeCancellationToken)) {}

} // namespace Web
} // namespace tolvaris
