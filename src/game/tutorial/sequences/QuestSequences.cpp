/*
 * Teaches the player to locate the main quest, from its popup or on the map, and to use Quick
 * Idle. The two locating lessons share their conditions and their way of finding the quest's
 * entry, and differ only in their steps. Progress through the opening quests decides when each
 * lesson is due or no longer needed. The steps wait on the number of open popups, the current
 * scene or a click on the entry.
 */
#include "game/tutorial/sequences/QuestSequences.h"

#include "domain/Blueprints.h"
#include "domain/provider/BlueprintProvider.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Button.h"
#include "game/quests/bar/QuestBarItemView.h"
#include "game/quests/bar/QuestBarView.h"
#include "game/state/ClientState.h"
#include "game/state/areas/AreaData.h"
#include "game/state/hero/WalletState.h"
#include "game/state/movement/ILocalHeroMovementManager.h"
#include "game/state/quests/IQuestManager.h"
#include "game/ui/popups/IPopupManager.h"
#include "game/world/hud/WorldInterfaceView.h"

namespace tolvaris {
namespace {

using enum FTUEMessagePlacement;

// The game data keeps these ids for the opening quests, in this order.
constexpr Id<QuestBlueprint> firstFightQuest{25};
constexpr Id<QuestBlueprint> gatheringQuest{138};
constexpr Id<QuestBlueprint> firstTravelQuest{24};
constexpr Id<QuestBlueprint> firstBossQuest{28};
constexpr Id<AreaBlueprint> gatheringArea{19};

bool HasCompleted(const ClientState& state, Id<QuestBlueprint> quest) {
    return state.questManager->CompletedQuests().Contains(quest);
}

} // namespace

bool FTUELocateSequence::IsAlreadyDone() const {
    return HasCompleted(State(), firstTravelQuest);
}

bool FTUELocateSequence::IsDue() const {
    // All three must hold: the travel quest is active, and the gathering and first fight quests
    // are both completed. Once the travel quest is completed too, IsAlreadyDone takes over.
    return State().questManager->FindActiveQuest(firstTravelQuest) && HasCompleted(State(), gatheringQuest) &&
           HasCompleted(State(), firstFightQuest);
}

Ref<QuestBarItemView> FTUELocateSequence::MainQuestEntry() const {
    const auto bar = Require(Scenes().Find<QuestBarView>(), "the quest bar");
    return Require(bar->ActiveMainQuest(), "a main quest on the bar");
}

Task<> FTUE_UseQuestLocateButton::RunSteps() {
    co_await Step(&MainQuestEntry()->Object(), {"Where to next?", "Let's open the Map.", MidRight}, PopupCountIs(1));
    co_await Step(Named("Locate_FTUE"), {"Find the Area", "Tap the locate icon.", MidLeft}, PopupCountIs(0));
}

Task<> FTUE_UseWorldMap::RunSteps() {
    co_await Step(Named("Globe_FTUE"), {"Need directions?", "Tap the Map to navigate.", BottomRight},
                  [this] { return IsIn(SceneName::WorldMap); });

    // Taken only once the map is open, because the entry must come from the map's own quest bar
    // and not from the World's.
    const Ref<QuestBarItemView> entry = MainQuestEntry();
    if (locateThroughQuestPopup) {
        co_await Step(&entry->Object(), {"Check your quest", "Tap your quest for details.", MidRight}, PopupCountIs(1));
        co_await Step(Named("Locate_FTUE"), {"Find quest location", "Tap Locate to see where you need to g.o", MidLeft},
                      PopupCountIs(0));
    } else {
        // Held in a local so that the subscription spans the wait below; the step ends when the
        // handler has set the flag.
        const Subscription locating =
            entry->locateClicked.Subscribe([this](const ActiveQuestPtr&) { hasClickedLocate = true; });
        co_await Step(&entry->LocateButton().Object(),
                      {"Find your destination", "Tap Locate to see where you need to go.", MidRight, 300},
                      [this] { return hasClickedLocate; });
    }
}

bool FTUE_UseQuickIdle::IsAlreadyDone() const {
    return HasCompleted(State(), gatheringQuest) || HasCompleted(State(), firstBossQuest);
}

bool FTUE_UseQuickIdle::IsDue() const {
    const ClientState& state = State();
    const ActiveQuestPtr quest = state.questManager->FindActiveQuest(gatheringQuest);
    const AreaData* const area = state.localHeroMovementManager->CurrentArea();
    if (!quest || !area || area->AreaId() != gatheringArea)
        return false;

    // Only a full amount counts: with a maximum of 3, holding 3 passes and holding 2 does not.
    const bool isFree = state.walletState->GetCurrentAmount(CurrencyBlueprint::QuickIdle) ==
                        state.blueprintProvider->Get(CurrencyBlueprint::QuickIdle)->maxAmount;
    const std::vector<int>& progress = quest->GetQuestState().progress;
    // The first entry must be past 1, so progress of 2 is enough and 1 is not; the check for an
    // empty list has to come before front().
    return isFree && !progress.empty() && progress.front() > 1;
}

Task<> FTUE_UseQuickIdle::RunSteps() {
    // Prepare hid the button, so it has to be visible again before the step that points at it.
    ShowIdleButtons(true);
    // Leaving the World also ends the wait, as the popup might otherwise never open; the check
    // below then ends the lesson instead of going on to the popup's button.
    co_await Step(Named("Idle_FTUE"), {"This will take forever!", "Let's try Quick Idle!", MidRight},
                  [this] { return Context().popupManager.Count() == 1 || !IsIn(SceneName::World); });
    if (!IsIn(SceneName::World))
        EndEarly();

    co_await Step(
        Named("QuickFree_FTUE"),
        {"Offline Idle", "The hero always keep fighting while you are offline. But now we can Quick Idle!", MidLeft},
        PopupCountIs(0));
}

void FTUE_UseQuickIdle::ShowIdleButtons(bool visible) {
    // Inactive HUDs are included, so that one enabled later has its button in the same state; a
    // HUD without an idle button is passed over.
    for (const Ref<WorldInterfaceView>& hud : Scenes().FindAll<WorldInterfaceView>(Inactive::Include))
        if (Button* const button = hud->IdleButton())
            button->SetActive(visible);
}

} // namespace tolvaris
