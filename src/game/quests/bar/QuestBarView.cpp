/*
 * Keeps the bar's entries in step with the list of active quests and the filter. A rebuild first
 * settles the entries whose quest has left the list, then walks the list to add what is missing
 * and drop what the filter hides, and last updates the counter and dividers. Entries that stay are
 * not created anew. Changes of the list and of the filter rebuild at once; the end of a claim or
 * abandon does so through OnUpdate(), which is otherwise paused.
 */
#include "game/quests/bar/QuestBarView.h"

#include "domain/blueprints/QuestBlueprints.h"
#include "engine/ui/Button.h"
#include "game/quests/bar/QuestBarItemView.h"
#include "game/quests/bar/QuestBarToggleView.h"
#include "game/state/quests/ActiveQuest.h"

namespace tolvaris {

void QuestBarView::OnLoaded() {
    subscriptions += questLogButton->clicked.ForwardTo(questLogClicked);
    PauseUpdate();
}

void QuestBarView::OnUpdate() {
    // Paused before the work, so that a ResumeUpdate() called during the rebuild still gets its
    // own frame.
    PauseUpdate();
    if (quests)
        UpdateQuestViews();
}

void QuestBarView::OnDestroyed() {
    // The list outlives the view and must not call it any more.
    questsChanged.Dispose();
    mainQuests.clear();
    sideQuests.clear();
}

IQuestBarToggleView& QuestBarView::GetQuestBarToggleView() const {
    return *questBarToggleView;
}

void QuestBarView::Initialize(const IBlueprintProvider& provider, Ref<LoadingScreenPresenter> cover) {
    blueprintProvider = &provider;
    loadingScreen = std::move(cover);
}

// New entries go to the back of the group, so the front is the oldest. One that waits for the
// server's answer still counts.
QuestBarItemView* QuestBarView::ActiveMainQuest() const {
    return mainQuests.empty() ? nullptr : mainQuests.front().view.Get();
}

void QuestBarView::UseLocateQuest(bool active) {
    // Kept for the entries that CreateEntry() makes later; the loop covers those that exist.
    useLocateQuest = active;
    for (const Group* group : {&mainQuests, &sideQuests})
        for (const Entry& entry : *group)
            entry.view->SetLocateButtonVisible(active);
}

void QuestBarView::UpdateQuests(const ObservableList<ActiveQuestPtr>& list, QuestToggleState current) {
    if (IsDestroyed())
        return;
    // A change of filter or area passes the same list again, which needs no new subscription.
    if (std::exchange(quests, &list) != &list)
        questsChanged = list.collectionChanged.Subscribe(this, &QuestBarView::UpdateQuestViews);
    currentToggleState = current;
    UpdateQuestViews();
}

// Needs `quests` to be set, which UpdateQuests() does before it subscribes or rebuilds.
void QuestBarView::UpdateQuestViews() {
    RemoveEndedQuests(mainQuests);
    RemoveEndedQuests(sideQuests);

    int sideTotal = 0;
    // An entry that waits for the server is not in this list, so a change of filter leaves it
    // alone until its quest is back or gone.
    for (const ActiveQuestPtr& quest : *quests) {
        const bool isMain = quest->Blueprint()->type == QuestType::Main;
        const bool isShown = isMain || IsSideQuestShown(*quest);
        sideTotal += isMain ? 0 : 1;

        Group& group = isMain ? mainQuests : sideQuests;
        const auto entry = std::ranges::find(group, quest, [](const Entry& e) { return e.view->Quest(); });
        if (entry == group.end() && isShown) {
            group.push_back(CreateEntry(quest, isMain));
        } else if (entry != group.end() && !isShown) {
            // The quest goes on and is only filtered out, so the entry vanishes without the slide
            // of an ended one.
            entry->view->Destroy(true);
            group.erase(entry);
        }
    }

    // Waiting entries are in the group but not in the total, so they are not counted: with 5 side
    // quests in the list, 2 of them shown, and a third entry waiting, the counter gets 2 of 5, not
    // 3.
    questBarToggleView->UpdateState(
        currentToggleState,
        static_cast<int>(std::ranges::count_if(sideQuests, [this](const Entry& entry) { return IsListed(entry); })),
        sideTotal);
    topDivider->SetActive(!mainQuests.empty() || !sideQuests.empty());
    middleDivider->SetActive(!mainQuests.empty());
    bottomDivider->SetActive(!sideQuests.empty());
}

void QuestBarView::RemoveEndedQuests(Group& group) {
    std::erase_if(group, [this](Entry& entry) {
        if (IsListed(entry)) {
            // A set subscription means that the entry was waiting and its quest has come back, so
            // it takes taps again.
            if (entry.answered) {
                entry.answered.Dispose();
                entry.view->SetWaiting(false);
            }
            return false;
        }
        // A claim or an abandon may yet be refused, and then the quest is back as it was: it leaves once the server
        // has let it go.
        const ReactiveProperty<bool>& isLeaving = entry.view->Quest()->IsLeaving();
        if (isLeaving.Value()) {
            // Subscribes once per wait, however many rebuilds happen meanwhile. The handler only
            // asks for an update in a later frame, as the rebuild may dispose of this very
            // subscription or erase its entry.
            if (!entry.answered)
                entry.answered = isLeaving.Changed().Subscribe([this](bool) { ResumeUpdate(); });
            entry.view->SetWaiting(true);
            return false;
        }
        entry.view->Destroy(false);
        return true;
    });
}

bool QuestBarView::IsListed(const Entry& entry) const {
    return quests->Contains(entry.view->Quest());
}

bool QuestBarView::IsSideQuestShown(const ActiveQuest& quest) const {
    return currentToggleState == QuestToggleState::All ||
           (currentToggleState == QuestToggleState::Area && IsQuestInArea(quest));
}

// One objective in the area is enough, whatever its progress; a quest without objectives is in no
// area.
bool QuestBarView::IsQuestInArea(const ActiveQuest& quest) const {
    return std::ranges::any_of(quest.Progress(), [this](const auto& objective) {
        return objective->ObjectiveBlueprint()->areaId == currentAreaId;
    });
}

QuestBarView::Entry QuestBarView::CreateEntry(const ActiveQuestPtr& quest, bool isMain) {
    Entry entry{.view = Instantiate(isMain ? questItemMainViewPrefab : questItemViewPrefab, layoutGroup)};
    entry.view->Initialize(*blueprintProvider, loadingScreen);
    // Right below its group's divider, which marks the place even while it is hidden. With the top
    // divider at 0, a new main entry takes 1 and pushes the previous one to 2.
    entry.view->Object().SetSiblingIndex((isMain ? topDivider : middleDivider)->SiblingIndex() + 1);
    entry.view->SetQuest(quest);
    entry.view->SetLocateButtonVisible(useLocateQuest);
    entry.clicks += entry.view->clicked.ForwardTo(questClicked);
    entry.clicks += entry.view->locateClicked.ForwardTo(locateQuestClicked);
    return entry;
}

} // namespace tolvaris
