/*
 * Carries out start-up as one long coroutine: consent, terms, sign-in, connection, server check,
 * heroes, and then the next scene. Each step feeds the later ones, through local variables or
 * through the shared client state, so their order matters. Services made on the way go to the
 * owner, because they are needed after the presenter is done. Sign-in and the session load repeat
 * through Retried, which catches exceptions; the connection, the server check and the hero list
 * have loops of their own. The hero list and the restored hero decide which scene comes next.
 */
#include "game/startup/StartupScreenPresenter.h"

#include "client/IGameClient.h"
#include "core/Log.h"
#include "core/Scheduler.h"
#include "core/ServiceOwner.h"
#include "core/Text.h"
#include "core/Waits.h"
#include "engine/platform/Platform.h"
#include "engine/scene/SceneManager.h"
#include "game/startup/ProgressBarView.h"
#include "game/startup/StartupRetry.h"
#include "game/startup/account/ClientGatewayFactory.h"
#include "game/startup/device/Attribution.h"
#include "game/startup/heroes/HeroChoiceScene.h"
#include "game/state/ClientState.h"
#include "game/state/analytics/AnalyticsManager.h"
#include "game/state/analytics/CrashMonitor.h"
#include "game/state/analytics/IAnalyticsService.h"
#include "game/state/analytics/PlaytimeTracker.h"
#include "game/state/time/ServerTime.h"
#include "game/ui/loading/LoadingScreenPresenter.h"

#include <optional>
#include <type_traits>
#include <utility>

namespace tolvaris {
namespace {

constexpr std::string_view agreedToTermsKey = "AgreedToTermsOfService";
// The wait between two server checks is fixed, unlike the growing wait after the other failed
// steps.
constexpr double requestRetrySeconds = 1;

} // namespace

// Both view and singularManager must be set, because the progress bar, the scene manager and the
// platform are reached through them here. The services taken by reference are not owned and must
// outlive the presenter.
StartupScreenPresenter::StartupScreenPresenter(Ref<IStartupScreenView> view, IAccountService& accountService,
                                               IClientGatewayFactory& clientGatewayFactory,
                                               const StartupServices& services,
                                               LoadingScreenPresenter& loadingScreenPresenter,
                                               std::shared_ptr<const PreloadedResources> preloadedResources,
                                               Ref<SingularManager> singularManager)
    : view(view), progressBar(view->GetProgressBarView()), accountService(accountService),
      clientGatewayFactory(clientGatewayFactory), services(services), clientState(services.clientState),
      loadingScreenPresenter(loadingScreenPresenter), preloadedResources(std::move(preloadedResources)),
      singularManager(singularManager), scenes(singularManager->Scenes()), platform(scenes.GetPlatform()) {}

Task<SceneName> StartupScreenPresenter::RunStartupSequenceAsync(CancellationToken ct) {
    // The consent question is settled before the Singular service is initialised, so the order of
    // these two lines matters.
    co_await WaitForTrackingConsent();
    singularManager->InitializeSingular();
    const bool agreedToTosThisSession = co_await AgreeToTerms();
    co_await view->Show(ct);
    progressBar.ResetProgress(0);
    // The bar follows time, not work: each target is set before the step it stands for, so that
    // the bar keeps moving while the step waits. If sign-in takes longer than this one second, the
    // bar rests at 0.4.
    progressBar.SetProgress(0.4f, 1);

    const SessionPtr session =
        co_await Retried<SessionPtr>("Failed to sign in", [this] { return CreateOrSignInToAccount(); });
    ServiceOwner& owner = services.owner;
    IAnalyticsService& analyticsService = owner.Keep(accountService.AnalyticsService());
    auto& crashMonitor = owner.Create<CrashMonitor>(analyticsService);
    auto& analyticsManager = owner.Create<AnalyticsManager>(analyticsService, platform.GetPreferences());
    PlaytimeTracker* const playtimeTracker = scenes.Find<PlaytimeTracker>();
    // This lies outside the retried steps: trying again would not bring the missing component into
    // a scene, so the exception ends the sequence.
    if (!playtimeTracker)
        throw InvalidOperationError("No loaded scene has a PlaytimeTracker.");
    playtimeTracker->Initialize(analyticsManager);
    analyticsManager.TryTrackLastSession();
    // The player agreed before there was an account or an analytics manager, so the event is
    // remembered in a flag and reported here. It is skipped when the agreement dates from an
    // earlier start.
    if (agreedToTosThisSession)
        analyticsManager.TrackAgreedToTerms();
    platform.SetCrashMetadata("external_id", session->ExternalUserId());
    Log::Info("[Time] Login Done: {:.2f}", scenes.Clock().RealtimeSinceStartup());
    progressBar.SetProgress(0.5f, 5);

    IGameClient& client = owner.Keep(co_await CreateClientWithRetries(session, &analyticsManager));
    clientState.session = session;
    clientState.analyticsManager = &analyticsManager;
    platform.SetCrashMetadata("user_id", std::to_string(client.UserId()));
    crashMonitor.SetUserId(client.UserId());
    // The server check comes before any other request of the sequence, so a client that may not go
    // on fetches no heroes.
    co_await PassServerGate(&client);
    auto& serverTime = owner.Create<ServerTime>(client.Utils());
    Log::Info("[Time] Connection Done: {:.2f}", scenes.Clock().RealtimeSinceStartup());
    progressBar.SetProgress(0.6f, 3);

    co_await FetchHeroes(&client);
    // The session analytics get the client state, so the session and the heroes have to be in it
    // by now.
    analyticsManager.InitializeSession(clientState, client.UserId());
    progressBar.SetProgress(0.9f, 8);
    // This sets the current hero, which PrepareNextScene reads to choose the scene, so it has to
    // run first.
    const std::int64_t lastUsedHeroId = RestoreLastUsedHero();
    analyticsManager.TrackSessionStarted();
    analyticsManager.TrackFunnelEvent("game_started");

    co_return co_await PrepareNextScene(
        {client, serverTime, loadingScreenPresenter, crashMonitor, analyticsManager, preloadedResources},
        lastUsedHeroId, ct);
}

// Without an ATTManager in the loaded scenes there is nothing to ask, and start-up goes on.
// Otherwise the answer is polled once a frame.
Task<> StartupScreenPresenter::WaitForTrackingConsent() {
    const Ref<ATTManager> consent = scenes.Find<ATTManager>();
    if (!consent)
        co_return;
    consent->RequestATT();
    while (!consent->ATTCompleted())
        co_await NextFrame();
}

Task<bool> StartupScreenPresenter::AgreeToTerms() {
    // The presence of the key is what counts; the stored value is the time of the agreement. It is
    // written after the popup has been answered, so a game closed before that asks again at the
    // next start.
    if (platform.GetPreferences().HasKey(agreedToTermsKey))
        co_return false;
    co_await view->ShowTermsAndPrivacyPopup();
    platform.GetPreferences().SetString(agreedToTermsKey, UtcNow().ToString());
    co_return true;
}

Task<SessionPtr> StartupScreenPresenter::CreateOrSignInToAccount() {
    return accountService.HasStoredAccount() ? accountService.SignInAnonymous()
                                             : accountService.CreateAnonymousAccount();
}

// There is no limit on the number of tries. Cancelling the exit token ends the loop, whether
// before a try, in the handler or during the wait. Exceptions that do not derive from
// std::exception are not caught and end it too.
template <class T>
Task<T> StartupScreenPresenter::Retried(std::string what, std::function<Task<T>()> attempt) {
    for (int failures = 1;; ++failures) {
        platform.ExitToken().ThrowIfCancellationRequested();
        // Only the attempt is caught: what goes wrong after it went through is no reason to run it again.
        std::optional<std::conditional_t<std::is_void_v<T>, bool, T>> result;
        try {
            // An optional cannot hold void, so for such attempts a bool marks that the attempt
            // went through.
            if constexpr (std::is_void_v<T>) {
                co_await attempt();
                result = true;
            } else {
                result = co_await attempt();
            }
        } catch (const std::exception& error) {
            // Once the game is closing, a failed attempt is most likely cut short by that, so it
            // is passed on and not shown to the player as a failure.
            if (platform.ExitToken().IsCancellationRequested())
                throw;
            // The player is told what failed and how often; why it failed, such as what the game data lacks, is
            // for the log.
            view->ShowFailure(what, failures);
            Log::Error("{}: {}", what, error.what());
        }
        if (result) {
            view->ClearFailure();
            if constexpr (std::is_void_v<T>)
                co_return;
            else
                co_return std::move(*result);
        }
        // The wait stands outside the handler because co_await is not allowed inside one. The
        // waits grow from 2.5 s to 5 s and 7.5 s, and stay at 15 s from the sixth failure on.
        co_await Delay(StartupRetrySeconds(failures), platform.ExitToken());
    }
}

// This works like Retried, but it also reports to analytics and moves the progress bar when a try
// fails.
Task<std::shared_ptr<IGameClient>>
StartupScreenPresenter::CreateClientWithRetries(SessionPtr session, IAnalyticsManager* analyticsManager) {
    for (int retryCount = 0;; ++retryCount) {
        platform.ExitToken().ThrowIfCancellationRequested();
        Log::Info("Creating client");
        std::optional<std::shared_ptr<IGameClient>> client;
        try {
            client = co_await clientGatewayFactory.CreateFromSession(session);
        } catch (const std::exception& error) {
            // Only the first failure is reported, so a server that stays down for twenty tries
            // gives one event and not twenty.
            if (retryCount == 0)
                analyticsManager->TrackFailedToConnect(std::current_exception());
            // This cuts short the slow five-second move towards 0.5: the bar covers what is left
            // in 0.3 s and then waits there.
            progressBar.SetProgress(0.5f, 0.3f);
            view->SetRetryCount(retryCount + 1);
            Log::Error("Failed to connect to server: {}", error.what());
            Log::Exception();
        }
        if (client) {
            view->ClearFailure();
            co_return std::move(*client);
        }
        // The count starts at 0, hence the added 1: the first failure waits 2.5 s, where a plain 0
        // would try again at once.
        co_await Delay(StartupRetrySeconds(retryCount + 1), platform.ExitToken());
    }
}

Task<> StartupScreenPresenter::PassServerGate(IGameClient* client) {
    for (;;) {
        ConnectAgainIfClosed(*client);
        // The server is asked anew in each round, so a changed answer lets the player through
        // without a restart. The view has dealt with its message boxes by the time it returns
        // false.
        if (co_await view->HandleServerInfoResponse(co_await client->Server().GetServerInfo()))
            co_return;
        co_await Delay(requestRetrySeconds);
    }
}

Task<> StartupScreenPresenter::FetchHeroes(IGameClient* client) {
    // A failure must not pass for "no heroes": the player would be asked to start afresh.
    for (int failures = 1;; ++failures) {
        ConnectAgainIfClosed(*client);
        const auto response = co_await client->Hero().GetHeroesByUser(client->UserId());
        // Here a failure shows in the response and not as an exception, which is what Retried
        // looks for. The list is replaced only by a successful answer.
        if (response.IsSuccessful()) {
            clientState.heroes = *response.result;
            view->ClearFailure();
            co_return;
        }
        Log::Error("Failed to get heroes for user {}", client->UserId());
        view->ShowFailure("Failed to get heroes", failures);
        co_await Delay(StartupRetrySeconds(failures), platform.ExitToken());
    }
}

std::int64_t StartupScreenPresenter::RestoreLastUsedHero() {
    // A missing or unreadable number becomes 0. The id is returned even if no hero has it, which
    // the log further down then shows.
    const std::int64_t id = ParseNumber<std::int64_t>(platform.GetPreferences().GetString("LastUsedHero")).value_or(0);
    const auto hero = std::ranges::find(clientState.heroes, id, &HeroDto::id);
    // The current hero is a copy of the list's entry, so a later change to one does not reach the
    // other. Null means that the player has to choose.
    clientState.currentHero = hero != clientState.heroes.end() ? std::make_shared<HeroDto>(*hero) : nullptr;
    return id;
}

// The state decides between three ways. With no heroes the player creates one. With heroes 7 and 9
// and a remembered id of 8 there is no current hero, so the player selects one. With a remembered
// 9 the session is loaded and World follows.
Task<SceneName> StartupScreenPresenter::PrepareNextScene(SignedInServices signedIn, std::int64_t lastUsedHeroId,
                                                         CancellationToken ct) {
    if (clientState.heroes.empty()) {
        co_await FillProgressBar();
        // The cover goes up before this scene loads. The way to SelectHero below loads first and
        // fills the bar afterwards, so there the start screen stays in view.
        co_await loadingScreenPresenter.Show();
        co_await HeroChoiceScene::Load(&scenes, SceneName::CreateHero, &services, signedIn);
        co_return SceneName::CreateHero;
    }

    std::string heroIds;
    for (const HeroDto& hero : clientState.heroes)
        heroIds += (heroIds.empty() ? "" : ", ") + std::to_string(hero.id);
    Log::Info("LastHero Load: {}", lastUsedHeroId);
    Log::Info("Heroes: {}", heroIds);

    if (!clientState.currentHero) {
        co_await HeroChoiceScene::Load(&scenes, SceneName::SelectHero, &services, signedIn);
        co_await FillProgressBar();
        co_return SceneName::SelectHero;
    }
    // The lambda is not a coroutine itself: it returns the task of LoadSession, which has its own
    // copy of the services. Reopening the connection is part of the attempt, so an exception from
    // it is retried as well.
    co_await Retried<void>("Failed to load the game", [this, signedIn] {
        ConnectAgainIfClosed(signedIn.client);
        return LoadSession(signedIn);
    });
    co_await view->Hide(ct);
    co_return SceneName::World;
}

Task<> StartupScreenPresenter::LoadSession(SignedInServices signedIn) {
    try {
        co_await services.loadSession(signedIn, &progressBar);
    } catch (...) {
        // The cover is lifted without waiting, since a handler cannot use co_await. Rethrowing
        // lets Retried show the failure and try again.
        Ignore(loadingScreenPresenter.Hide());
        throw;
    }
}

Task<> StartupScreenPresenter::FillProgressBar() {
    // The wait is as long as the move, so the bar is seen to fill before the next step begins.
    progressBar.SetProgress(1, 0.2f);
    return Delay(0.2);
}

} // namespace tolvaris
