/*
 * Leads the player through putting on an item and through adding a skill to the wheel, each as a
 * coroutine of steps that point at a control and wait for a condition. Whether a lesson is done or
 * due is read from the hero's state, and for skills also from a popup seen earlier. Both start
 * with the same move from the World to the Hero scene, and look up the controls there only after
 * it.
 */
#include "game/tutorial/sequences/EquipSequences.h"

#include "domain/Blueprints.h"
#include "domain/items/EvaluatedItem.h"
#include "domain/items/InventoryItem.h"
#include "engine/scene/SceneManager.h"
#include "game/hero/inventory/EquipmentInventoryView.h"
#include "game/hero/skills/SkillsScreenView.h"
#include "game/items/InventoryItemView.h"
#include "game/overlay/levelup/LevelUpPopupPresenter.h"
#include "game/skills/SkillIconView.h"
#include "game/state/ClientState.h"
#include "game/state/hero/ISkillsManager.h"
#include "game/state/hero/InventoryState.h"
#include "game/ui/popups/IPopupManager.h"
#include "protocol/records/HeroDtos.h"

#include <algorithm>

namespace tolvaris {
namespace {

using enum FTUEMessagePlacement;

/// A player who has equipped this many items, or skills, knows how.
constexpr std::size_t practisedCount = 3;

} // namespace

Task<> FTUEHeroSequence::LeadToHeroScene(std::string title, std::string message) {
    co_await Step(Named("HeroButton_FTUE"), {.title = title, .message = message, .placement = BottomLeft, .padding = 8},
                  [this] { return !IsIn(SceneName::World); });
    // The step's wait ends as soon as the World is left, whatever scene follows, so this check is
    // what tells the Hero scene from the rest.
    if (!IsIn(SceneName::Hero))
        EndEarly();
}

bool FTUE_EquipItem::IsAlreadyDone() const {
    return State().inventoryState->GetEquippedItems().size() >= practisedCount;
}

bool FTUE_EquipItem::IsDue() const {
    return std::ranges::any_of(State().inventoryState->InventoryItemsExclEquipped(),
                               [this](const EvaluatedItemPtr& item) { return CanEquip(item); });
}

// Shared by IsDue and RunSteps, so that the lesson starts for the same kind of item that it later
// looks for in the bag. The null checks come first because the rest reads through them. A hero of
// level 5 passes for an item that requires 5, and one of level 4 does not; offhand items never
// count.
bool FTUE_EquipItem::CanEquip(const EvaluatedItemPtr& item) const {
    return item && item->blueprint && item->blueprint->slot != ItemSlot::Offhand &&
           State().HeroLevel() >= item->item->GetRequiredLevel() &&
           item->blueprint->CanBeEquippedByHeroClass(State().currentHero->heroClass);
}

Task<> FTUE_EquipItem::RunSteps() {
    co_await LeadToHeroScene("You found an item!", "Tap Hero to open your inventory.");

    const auto cells = Require(Scenes().Find<EquipmentInventoryView>(Inactive::Include), "the bag")->ItemViews();
    const auto found = std::ranges::find_if(cells, [this](const auto& cell) { return CanEquip(cell->Item()); });
    const auto cell = Require(found != cells.end() ? found->Get() : nullptr, "an item to equip");
    co_await Step(&cell->Object(), {"Select equipment", "Tap the highlighted item.", MidRight}, PopupCountIs(1));

    co_await Step(Named("EquipButton_FTUE"), {"Equip the item", "It will make your hero stronger.", MidRight, -90},
                  PopupCountIs(0));
}

bool FTUE_EquipSkill::IsAlreadyDone() const {
    return State().skillsManager->ActiveSkills().size() >= practisedCount;
}

void FTUE_EquipSkill::Prepare() {
    // The flag is set by the popup's appearance and never cleared here, so IsDue may be asked at
    // any time after it.
    subscriptions += Context().popupManager.popupPopped.Subscribe([this](IPopupPresenter* presenter) {
        if (dynamic_cast<LevelUpPopupPresenter*>(presenter))
            hasSeenLevelUpPopup = true;
    });
}

bool FTUE_EquipSkill::IsDue() const {
    const ISkillsManager& skills = *State().skillsManager;
    // With two skills active and three available one is left to add; with equal counts the lesson
    // is not due.
    return hasSeenLevelUpPopup && skills.ActiveSkills().size() < skills.AvailableSkills().size();
}

Task<> FTUE_EquipSkill::RunSteps() {
    co_await LeadToHeroScene("New Skill unlocked!", "Let's try it out.");

    // Looked up while it may still be inactive, since the step below waits for it to be enabled.
    const auto screen = Require(Scenes().Find<SkillsScreenView>(Inactive::Include), "the skills screen");
    co_await Step(Named("ButtonSkills_FTUE"), {"Your Hero Skills", "Tap the Skills button.", BottomRight},
                  [screen] { return screen->IsActiveAndEnabled(); });

    const auto& buttons = screen->AvailableSkillButtons();
    const auto button = Require(buttons.empty() ? nullptr : buttons.front().Get(), "a skill's button");
    const auto skill = button->Blueprint();
    if (!skill)
        ThrowMissing("a skill to equip");
    co_await Step(&button->Object(), {"Choose Skill", "Tap the highlighted Skill.", BottomRight},
                  [screen, button] { return screen->FocusedSkill() == button->Blueprint(); });

    // Compares ids, and serves both as the test for whether the last step is needed and as the
    // condition that ends it.
    const auto isOnWheel = [this, id = skill->id] {
        return std::ranges::any_of(State().skillsManager->ActiveSkills(),
                                   [id](const auto& active) { return active->id == id; });
    };
    // The panel of a skill that is on the wheel has no Equip button.
    if (!isOnWheel())
        co_await Step(Named("Equip_FTUE"), {"Equip Skill", "This will add it to your Skill Wheel.", MidLeft},
                      isOnWheel);
}

} // namespace tolvaris
