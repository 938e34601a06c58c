#pragma once

#include "core/ObservableList.h"
#include "game/state/Forward.h"

#include <boost/describe/enum.hpp>

namespace tolvaris {

class IMapPingManager;
class IPopupManager;
class ISceneNavigation;
class LoadingScreenPresenter;

/// Which side quests the bar lists. Main quests are always listed.
enum class QuestToggleState { All, Area, None };
BOOST_DESCRIBE_ENUM(QuestToggleState, All, Area, None)

class IQuestBarToggleView : public virtual RefCounted {
public:
    Event<> toggleClicked;

    /// `count` of `total` side quests are listed.
    virtual void UpdateState(QuestToggleState state, int count, int total) = 0;
};

class IQuestBarView : public virtual RefCounted {
public:
    Event<ActiveQuestPtr> questClicked;
    Event<> questLogClicked;
    Event<ActiveQuestPtr> locateQuestClicked;

    virtual IQuestBarToggleView& GetQuestBarToggleView() const = 0;
    /// Shows the list and follows its changes; it must outlive the view.
    virtual void UpdateQuests(const ObservableList<ActiveQuestPtr>& quests, QuestToggleState current) = 0;
    /// Shows or hides the locate button of every entry, also of later ones.
    virtual void UseLocateQuest(bool active) = 0;
    /// The area that the `Area` filter compares with, from the next rebuild on.
    virtual void UpdateCurrentArea(Id<AreaBlueprint> areaId) = 0;
    virtual void Initialize(const IBlueprintProvider& blueprintProvider, Ref<LoadingScreenPresenter> loadingScreen) = 0;
};

/// The HUD's list of active quests. The world and the map each have one; they share the filter through the preferences.
class QuestBarPresenter final : public RefCounted {
public:
    /// Without `useQuestLocate` the ping manager may be null.
    QuestBarPresenter(Ref<IQuestBarView> view, IQuestManager& questManager, IPopupManager& popupManager,
                      bool useQuestLocate, IMapPingManager* mapPingManager, ISceneNavigation& sceneNavigation,
                      ILocalHeroMovementManager& localHeroMovementManager, Ref<LoadingScreenPresenter> loadingScreen,
                      const IBlueprintProvider& blueprintProvider, Preferences& preferences);

    /// Rebuilds the bar with the stored filter, which the other bar may have changed.
    void UpdateQuestToggleState();

private:
    QuestToggleState StoredToggleState() const;
    void OnQuestClicked(const ActiveQuestPtr& quest);
    void OnLocateQuestClicked(const ActiveQuestPtr& quest);
    void OnQuestLogClicked();
    void OnToggleClicked();
    void OnAreaChanged(const AreaData& area);

    Ref<IQuestBarView> view;
    IQuestManager& questManager;
    IPopupManager& popupManager;
    IMapPingManager* mapPingManager;
    ISceneNavigation& sceneNavigation;
    const IBlueprintProvider& blueprintProvider;
    Preferences& preferences;
    Subscriptions subscriptions;
};

} // namespace tolvaris
