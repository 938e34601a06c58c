/*
 * Links the quest bar's view to the game state: it hands the view the active quests with the
 * stored filter, and sends the view's clicks on to a popup, the quest locator or another scene.
 * The filter is kept in the preferences and not in this object, so each rebuild reads it afresh. A
 * tap on the toggle or a change of area first stores the new value and then rebuilds through
 * UpdateQuestToggleState().
 */
#include "game/quests/bar/QuestBarPresenter.h"

#include "core/Enum.h"
#include "core/Log.h"
#include "domain/blueprints/QuestBlueprints.h"
#include "engine/platform/Preferences.h"
#include "game/quests/QuestLocator.h"
#include "game/state/areas/AreaData.h"
#include "game/state/movement/ILocalHeroMovementManager.h"
#include "game/state/quests/IQuestManager.h"
#include "game/ui/navigation/ISceneNavigation.h"
#include "game/ui/popups/IPopupManager.h"

namespace tolvaris {
namespace {

constexpr std::string_view toggleStateKey = "QuestToggleState";
// Must equal the number of QuestToggleState values, which run from 0 without gaps, or the toggle
// would miss a state or store an undefined one.
constexpr int toggleStateCount = 3;

} // namespace

QuestBarPresenter::QuestBarPresenter(Ref<IQuestBarView> view, IQuestManager& questManager, IPopupManager& popupManager,
                                     bool useQuestLocate, IMapPingManager* mapPingManager,
                                     ISceneNavigation& sceneNavigation,
                                     ILocalHeroMovementManager& localHeroMovementManager,
                                     Ref<LoadingScreenPresenter> loadingScreen,
                                     const IBlueprintProvider& blueprintProvider, Preferences& preferences)
    : view(view), questManager(questManager), popupManager(popupManager), mapPingManager(mapPingManager),
      sceneNavigation(sceneNavigation), blueprintProvider(blueprintProvider), preferences(preferences) {
    // Comes before the first rebuild below, because the view creates its entries with the provider
    // handed over here.
    view->Initialize(blueprintProvider, std::move(loadingScreen));
    view->UseLocateQuest(useQuestLocate);
    subscriptions += view->questClicked.Subscribe(this, &QuestBarPresenter::OnQuestClicked);
    subscriptions += view->locateQuestClicked.Subscribe(this, &QuestBarPresenter::OnLocateQuestClicked);
    subscriptions += view->questLogClicked.Subscribe(this, &QuestBarPresenter::OnQuestLogClicked);
    subscriptions += view->GetQuestBarToggleView().toggleClicked.Subscribe(this, &QuestBarPresenter::OnToggleClicked);

    const AreaData* const area = localHeroMovementManager.CurrentArea();
    // Without a current area the filter compares with 0 until areaChanged fires.
    view->UpdateCurrentArea(area ? area->AreaId() : 0);
    subscriptions += localHeroMovementManager.areaChanged.Subscribe(this, &QuestBarPresenter::OnAreaChanged);
    UpdateQuestToggleState();
}

void QuestBarPresenter::UpdateQuestToggleState() {
    view->UpdateQuests(questManager.ActiveQuests(), StoredToggleState());
}

QuestToggleState QuestBarPresenter::StoredToggleState() const {
    const auto stored = static_cast<QuestToggleState>(preferences.GetInt(toggleStateKey));
    return IsDefined(stored) ? stored : QuestToggleState::All;
}

void QuestBarPresenter::OnQuestClicked(const ActiveQuestPtr& quest) {
    Log::Info("Quest clicked: {}", quest->Blueprint()->name);
    Ignore(popupManager.ShowQuestInfoPopup(quest->QuestId(), 0));
}

void QuestBarPresenter::OnLocateQuestClicked(const ActiveQuestPtr& quest) {
    // Without a ping manager the click does nothing.
    if (mapPingManager)
        Ignore(QuestLocator::HandleLocateQuestClicked(&sceneNavigation, &questManager, &blueprintProvider,
                                                      mapPingManager, quest));
}

void QuestBarPresenter::OnQuestLogClicked() {
    sceneNavigation.GoToScene(SceneName::Quests);
}

void QuestBarPresenter::OnToggleClicked() {
    // Steps on from the checked value: All (0) becomes Area (1), Area becomes None (2), and (2 +
    // 1) % 3 is All again. A stored 7 counts as All, so it becomes Area.
    preferences.SetInt(toggleStateKey, (static_cast<int>(StoredToggleState()) + 1) % toggleStateCount);
    UpdateQuestToggleState();
}

void QuestBarPresenter::OnAreaChanged(const AreaData& area) {
    // Goes first, since the view applies a new area only when it is next rebuilt.
    view->UpdateCurrentArea(area.AreaId());
    UpdateQuestToggleState();
}

} // namespace tolvaris
