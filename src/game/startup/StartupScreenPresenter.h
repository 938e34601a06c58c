#pragma once

#include "game/startup/StartupServices.h"
#include "game/startup/account/AccountService.h"
#include "game/ui/ViewBase.h"
#include "game/ui/navigation/ISceneNavigation.h"
#include "protocol/Response.h"
#include "protocol/records/SessionDtos.h"

namespace tolvaris {

class IClientGatewayFactory;
class Platform;
class SceneManager;
class SingularManager;

class IStartupScreenView : public virtual IView {
public:
    virtual IProgressBarView& GetProgressBarView() const = 0;
    /// Shows what the player must see of the server's answer, and says whether start-up may go on.
    virtual Task<bool> HandleServerInfoResponse(Response<ServerInfoDto> serverInfoResponse) = 0;
    virtual void SetRetryCount(int count) = 0;
    virtual Task<> ShowTermsAndPrivacyPopup() = 0;
};

/// Takes the game from a bare process to a hero's session, or to the choice of a hero.
class StartupScreenPresenter final : public RefCounted {
public:
    StartupScreenPresenter(Ref<IStartupScreenView> view, IAccountService& accountService,
                           IClientGatewayFactory& clientGatewayFactory, const StartupServices& services,
                           LoadingScreenPresenter& loadingScreenPresenter,
                           std::shared_ptr<const PreloadedResources> preloadedResources,
                           Ref<SingularManager> singularManager);

    /// Gives the scene to show next, loaded and initialised: World, SelectHero or CreateHero.
    /// A failed sign-in ends it; the server is tried for as long as it takes.
    Task<SceneName> RunStartupSequenceAsync(CancellationToken ct);

private:
    Task<> WaitForTrackingConsent();
    /// Says whether the player agreed just now.
    Task<bool> AgreeToTerms();
    Task<SessionPtr> CreateOrSignInToAccount();
    Task<std::shared_ptr<IGameClient>> CreateClientWithRetries(SessionPtr session, IAnalyticsManager* analyticsManager);
    Task<> PassServerGate(IGameClient* client);
    Task<> FetchHeroes(IGameClient* client);
    /// Makes that hero the current one, if it still exists, and gives its id.
    std::int64_t RestoreLastUsedHero();
    Task<SceneName> PrepareNextScene(SignedInServices signedIn, std::int64_t lastUsedHeroId, CancellationToken ct);
    Task<> FillProgressBar();

    Ref<IStartupScreenView> view;
    IProgressBarView& progressBar;
    IAccountService& accountService;
    IClientGatewayFactory& clientGatewayFactory;
    const StartupServices& services;
    ClientState& clientState;
    LoadingScreenPresenter& loadingScreenPresenter;
    std::shared_ptr<const PreloadedResources> preloadedResources;
    Ref<SingularManager> singularManager;
    SceneManager& scenes;
    Platform& platform;
};

} // namespace tolvaris
