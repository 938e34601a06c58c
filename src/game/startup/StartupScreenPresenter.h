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
    /// Says on the retry line which step has failed how often, as "Failed to sign in (2)".
    virtual void ShowFailure(std::string_view what, int count) = 0;
    /// Empties the retry line once the step that failed has gone through, so that it says nothing that no longer
    /// holds beside the boxes that follow.
    virtual void ClearFailure() = 0;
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
    /// Each step that fails says so and is tried again, a little later each time, for as long as it takes.
    Task<SceneName> RunStartupSequenceAsync(CancellationToken ct);

private:
    Task<> WaitForTrackingConsent();
    /// Says whether the player agreed just now.
    Task<bool> AgreeToTerms();
    Task<SessionPtr> CreateOrSignInToAccount();
    /// Repeats `attempt` until it succeeds, showing `what` failed and how often.
    template <class T>
    Task<T> Retried(std::string what, std::function<Task<T>()> attempt);
    /// Lifts the cover when the load fails under it, so that the player sees why.
    Task<> LoadSession(SignedInServices signedIn);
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
