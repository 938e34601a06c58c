#pragma once

#include "engine/scene/Component.h"
#include "game/quests/bar/QuestBarPresenter.h"

namespace tolvaris {

class Button;
class QuestBarItemView;
class QuestBarToggleView;

/// Keeps one entry for each listed quest: main quests first, and within a group the newest on top.
class QuestBarView final : public Component, public IQuestBarView {
public:
    IQuestBarToggleView& GetQuestBarToggleView() const override;
    void UpdateQuests(const ObservableList<ActiveQuestPtr>& list, QuestToggleState current) override;
    void UseLocateQuest(bool active) override;
    void UpdateCurrentArea(Id<AreaBlueprint> areaId) override { currentAreaId = areaId; }
    void Initialize(const IBlueprintProvider& provider, Ref<LoadingScreenPresenter> cover) override;

    /// The oldest entry of a main quest, or null.
    QuestBarItemView* ActiveMainQuest() const;

private:
    struct Entry {
        Ref<QuestBarItemView> view;
        Subscriptions clicks;
        /// While its quest's claim or abandon waits for the server's answer, the entry stays where it is.
        Subscription answered;
    };
    using Group = std::vector<Entry>;

    void OnLoaded() override;
    void OnDestroyed() override;
    /// Runs only in the frame after a claim or an abandon was answered.
    void OnUpdate() override;

    void UpdateQuestViews();
    void RemoveEndedQuests(Group& group);
    bool IsListed(const Entry& entry) const;
    bool IsSideQuestShown(const ActiveQuest& quest) const;
    bool IsQuestInArea(const ActiveQuest& quest) const;
    Entry CreateEntry(const ActiveQuestPtr& quest, bool isMain);

    Template<QuestBarItemView> questItemMainViewPrefab;
    Template<QuestBarItemView> questItemViewPrefab;
    /// Holds the dividers, and the entries between them.
    Ref<SceneObject> layoutGroup;
    Ref<Button> questLogButton;
    Ref<SceneObject> topDivider, middleDivider, bottomDivider;
    Ref<QuestBarToggleView> questBarToggleView;
    SCENE_MEMBERS(QuestBarView, Component, questItemMainViewPrefab, questItemViewPrefab, layoutGroup, questLogButton,
                  topDivider, middleDivider, bottomDivider, questBarToggleView)

    const IBlueprintProvider* blueprintProvider = nullptr;
    Ref<LoadingScreenPresenter> loadingScreen;
    const ObservableList<ActiveQuestPtr>* quests = nullptr;
    Subscription questsChanged;
    QuestToggleState currentToggleState = QuestToggleState::All;
    Id<AreaBlueprint> currentAreaId;
    bool useLocateQuest = false;
    Group mainQuests, sideQuests;
};

} // namespace tolvaris
