/*
 * Shows the leaderboards as a row of tab buttons. A click travels from the button to its tab,
 * which raises itself as the sender, and on to the screen's tabClicked with that tab's board. The
 * highlight does not move by itself: it follows when SetActiveTab is called.
 */
#include "game/hub/leaderboards/LeaderboardScreenView.h"

#include "domain/Blueprints.h"
#include "engine/text/RichText.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"

namespace tolvaris {

void LeaderboardTabButton::OnLoaded() {
    subscriptions += button->clicked.Subscribe([this] { clicked.Raise(this); });
}

void LeaderboardTabButton::Initialize(BlueprintPtr<LeaderboardBlueprint> board) {
    blueprint = std::move(board);
    SetSelected(false);
}

// Needs the blueprint that Initialize stores. The name is escaped before the underline tags are
// added, so markup within a name is not read as tags.
void LeaderboardTabButton::SetSelected(bool selected) {
    const std::string name = EscapeRichText(blueprint->name);
    label->SetText(selected ? "<u>" + name + "</u>" : name);
    highlight->SetActive(selected);
}

void LeaderboardScreenView::SetTabs(const BlueprintList<LeaderboardBlueprint>& leaderboards) {
    for (const Ref<LeaderboardTabButton>& tab : std::exchange(tabButtons, {}))
        tab->Object().Destroy();
    for (const BlueprintPtr<LeaderboardBlueprint>& board : leaderboards) {
        LeaderboardTabButton& tab = *tabButtons.emplace_back(Instantiate(tabButtonPrefab, tabRoot.Get()));
        tab.Initialize(board);
        subscriptions +=
            tab.clicked.Subscribe([this](LeaderboardTabButton* sender) { tabClicked.Raise(sender->Blueprint()); });
    }
}

void LeaderboardScreenView::SetActiveTab(const LeaderboardBlueprint& board) {
    // Boards are compared by address, so the argument must be the very object that a tab holds. An
    // equal copy would leave every tab unselected.
    for (const Ref<LeaderboardTabButton>& tab : tabButtons)
        tab->SetSelected(tab->Blueprint().get() == &board);
}

} // namespace tolvaris
