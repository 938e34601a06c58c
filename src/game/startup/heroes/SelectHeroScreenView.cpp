/*
 * Turns hero data into rows, icons and text, and passes clicks outward. A click on a row's button
 * raises the hero that the row holds, which the list forwards as its own event; the screen
 * forwards its two buttons in the same way. The list matches rows to heroes by id, so a new set of
 * heroes reuses the rows that still apply.
 */
#include "game/startup/heroes/SelectHeroScreenView.h"

#include "core/Enum.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "game/startup/heroes/ShowOnly.h"
#include "game/ui/widgets/SimpleButton.h"

namespace tolvaris {
namespace {

std::string Describe(const HeroDto& hero) {
    return fmt::format("{} ({})", hero.name, EnumName(hero.heroClass));
}

} // namespace

void SelectHeroItemView::OnLoaded() {
    subscriptions += button->clicked.Subscribe([this] {
        // A row that has not been given a hero swallows the click.
        if (currentHero)
            clicked.Raise(*currentHero);
    });
}

void SelectHeroItemView::SetHero(const HeroDto& hero) {
    currentHero = hero;
    label->SetPlainText(Describe(hero));
    ShowOnly(classIcons, hero.heroClass);
}

void HeroCollectionView::SetHeroes(const std::vector<HeroDto>& heroes) {
    // Rows whose hero is gone are destroyed and dropped in one pass; rows destroyed elsewhere are
    // dropped too.
    std::erase_if(items, [&](const Ref<SelectHeroItemView>& item) {
        if (std::ranges::find(heroes, item->GetId(), &HeroDto::id) == heroes.end())
            item->Object().Destroy();
        return item->IsDestroyed();
    });
    // With rows 1 and 2 and heroes 2 and 3, row 1 goes, row 2 is refilled and row 3 is created.
    // New rows go to the end; existing ones are not reordered.
    for (const HeroDto& hero : heroes) {
        SelectHeroItemView* item = FindItem(hero.id);
        if (!item) {
            item = items.emplace_back(Instantiate(selectHeroItemViewPrefab, collectionRoot));
            item->SetSelected(false);
            subscriptions += item->clicked.ForwardTo(heroClicked);
        }
        // This also gives a new row its id, without which FindItem could not find it on the next
        // call.
        item->SetHero(hero);
    }
}

void HeroCollectionView::SetSelected(std::int64_t id) {
    if (currentlySelected)
        currentlySelected->SetSelected(false);
    // An unknown id yields null, which leaves no row selected.
    currentlySelected = FindItem(id);
    if (currentlySelected)
        currentlySelected->SetSelected(true);
}

SelectHeroItemView* HeroCollectionView::FindItem(std::int64_t id) const {
    const auto found = std::ranges::find_if(items, [id](const auto& item) { return item->GetId() == id; });
    return found != items.end() ? found->Get() : nullptr;
}

void SelectedHeroDetailsView::SetHero(const HeroDto& hero) {
    label->SetPlainText(Describe(hero));
    ShowOnly(figures, hero.heroClass);
}

void SelectHeroScreenView::OnLoaded() {
    subscriptions += startGameButton->clicked.ForwardTo(startGameClicked);
    subscriptions += createHeroButton->clicked.ForwardTo(createHeroClicked);
}

void SelectHeroScreenView::SetStartGameEnabled(bool enabled) {
    startGameButton->SetInteractable(enabled);
}

} // namespace tolvaris
