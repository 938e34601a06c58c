/*
 * Connects the hub menu's buttons to screen changes, the settings popup and the Discord link. A
 * click on the arena button opens the link and then starts a coroutine that accepts, progresses
 * and claims the reward quest in that order. The set of completed quests decides whether the
 * reward is still on offer, and isClaiming keeps two runs from overlapping.
 */
#include "game/hub/HubScreenPresenter.h"

#include "core/Log.h"
#include "core/ScopeGuard.h"
#include "domain/Blueprints.h"
#include "domain/provider/BlueprintProvider.h"
#include "engine/platform/Platform.h"
#include "game/hub/HubServices.h"
#include "game/hub/leaderboards/LeaderboardScreenPresenter.h"
#include "game/hub/quests/QuestScreenPresenter.h"
#include "game/hub/settings/SettingsPopupPresenter.h"
#include "game/state/ClientState.h"
#include "game/state/badges/IPipManager.h"
#include "game/state/quests/IQuestManager.h"
#include "game/ui/popups/IPopupManager.h"
#include "game/ui/popups/WorldObjectMessagePopupPresenter.h"

namespace tolvaris {

HubScreenPresenter::HubScreenPresenter(Ref<IHubScreenView> view, ScreenManager& screenManager,
                                       const HubServices& services, INotificationsManager& notificationsManager,
                                       Platform& platform, std::string defaultDiscordUrl)
    : view(view), popupManager(services.popupManager), clientState(services.clientState), client(services.client),
      sceneNavigation(services.sceneNavigation), notificationsManager(notificationsManager), platform(platform),
      defaultDiscordUrl(std::move(defaultDiscordUrl)) {
    subscriptions += screenManager.ChangeScreenOn<HubScreenPresenter>(view->backClicked);
    subscriptions += screenManager.ChangeScreenOn<QuestScreenPresenter>(view->questsClicked);
    subscriptions += screenManager.ChangeScreenOn<LeaderboardScreenPresenter>(view->leaderboardsClicked);
    subscriptions += view->settingsClicked.Subscribe(this, &HubScreenPresenter::OnSettingsClicked);
    subscriptions += view->arenaClicked.Subscribe(this, &HubScreenPresenter::OnArenaClicked);
    view->SetDiscordRewardActive(!clientState.questManager->CompletedQuests().Contains(discordRewardQuest));
}

void HubScreenPresenter::OnSettingsClicked() {
    Ignore(ShowSettingsPopup(popupManager, clientState, client, sceneNavigation, notificationsManager, platform));
}

void HubScreenPresenter::OnArenaClicked() {
    // The URL given to the constructor is the fallback if the config has no string at index 0.
    platform.OpenUrl(clientState.blueprintProvider->GetConfig("url.discord")->GetString(0, defaultDiscordUrl));
    // Switched off at once, without waiting for the outcome of the claim.
    view->SetDiscordRewardActive(false);
    Ignore(TryClaimDiscordReward());
}

Task<> HubScreenPresenter::TryClaimDiscordReward() {
    // Done before the checks, so the pip goes out even when there is nothing left to claim.
    clientState.pipManager->SetDiscordRewardAvailable(false);
    IQuestManager& quests = *clientState.questManager;
    // A second click can arrive while the first run waits for the quest manager, before the quest
    // counts as completed.
    if (isClaiming || quests.CompletedQuests().Contains(discordRewardQuest))
        co_return;
    const auto quest = clientState.blueprintProvider->Get(discordRewardQuest);
    // The code below takes the first objective, and front() on an empty list is undefined.
    if (quest->objectives.empty()) {
        Log::Warning("The Discord reward quest {} is missing or has no objective.", discordRewardQuest.value);
        co_return;
    }

    // Lives in the coroutine's frame, so the flag stays up across the awaits and drops however the
    // run ends.
    const auto claiming = ScopedFlag(isClaiming);
    // The popup is not awaited, so the claim goes on while the message is open.
    if (!quest->description.empty())
        Ignore(popupManager.ShowWorldObjectShortMessagePopup(MakeMessage(quest->description)));
    co_await quests.AcceptQuest(quest);
    co_await quests.ProgressQuest(discordRewardQuest, quest->objectives.front());
    // Looked up after the awaits, since they may have changed the quest's state. If it is no
    // longer active but already completed, nothing is left to claim and no warning is due.
    if (const ActiveQuestPtr active = quests.FindActiveQuest(discordRewardQuest))
        co_await quests.ClaimQuest(active);
    else if (!quests.CompletedQuests().Contains(discordRewardQuest))
        Log::Warning("The Discord reward quest was not accepted.");
}

} // namespace tolvaris
