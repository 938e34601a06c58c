/*
 * Turns the focused object and the list of chasing mobs into one button, a marker in the world and
 * a row of mob icons, and turns a tap back into an event. Both inputs share the button: a
 * non-empty aggroList wins, and the focus is kept aside until that list is empty again. A press
 * stores what the button stood for, and the click that follows raises clicked or clickedAggro for
 * that stored target. Initialize has to come before the first focus or mob list, because the
 * pointers it sets are used without a null check.
 */
#include "game/world/interaction/WorldInteractionView.h"

#include "domain/Blueprints.h"
#include "engine/anim/Tweens.h"
#include "engine/render/DebugLines.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "game/art/objects/IWorldObjectViewManager.h"
#include "game/state/ClientState.h"
#include "game/state/hero/WalletState.h"
#include "game/world/interaction/MobAggroIcon.h"

namespace tolvaris {
namespace {

// With seven mobs the fight button still appears with its cost but is disabled; with six it stays
// enabled.
constexpr std::size_t maxMobsInFight = 6;

// The result is a position in icons, so the numbers here and the order of that list must change
// together.
int IconIndexOf(WorldObjectContentType kind) {
    switch (kind) {
    case WorldObjectContentType::EnemyEncounter: return 1;
    case WorldObjectContentType::QuestGiver: return 2;
    case WorldObjectContentType::Gather: return 3;
    default: return 0;
    }
}

} // namespace

void WorldInteractionView::OnLoaded() {
    subscriptions += interactButton->pressed.Subscribe(this, &WorldInteractionView::OnButtonPressed);
    subscriptions += interactButton->clicked.Subscribe(this, &WorldInteractionView::OnButtonClicked);
}

void WorldInteractionView::OnDestroyed() {
    currentInteractable = nullptr;
    aggroList.clear();
    pressedTarget.reset();
}

void WorldInteractionView::Initialize(const IWorldObjectViewManager& views, const IBlueprintProvider& blueprints,
                                      const ClientState& state) {
    worldObjectViewManager = &views;
    blueprintProvider = &blueprints;
    clientState = &state;
}

void WorldInteractionView::OnButtonPressed() {
    pressedTarget = Target{currentInteractable, aggroList};
}

void WorldInteractionView::OnButtonClicked() {
    // The exchange empties pressedTarget while reading it, so a stored press serves one click.
    // Without a stored press, the current focus and mobs are taken instead.
    Target target = std::exchange(pressedTarget, std::nullopt).value_or(Target{currentInteractable, aggroList});
    if (!target.aggroList.empty()) {
        // Mobs may have been destroyed between press and click. If none is left, the tap does
        // nothing; it does not fall through to the focused object.
        std::erase_if(target.aggroList, &InteractableExtensions::IsDestroyed);
        if (!target.aggroList.empty())
            clickedAggro.Raise(target.aggroList);
    } else if (!InteractableExtensions::IsDestroyed(target.interactable)) {
        clicked.Raise(target.interactable);
    }
}

void WorldInteractionView::SetFocusedInteractable(Ref<IInteractable> interactable) {
    currentInteractable = interactable;
    // While mobs chase the hero, the new focus is just remembered. UpdateAggroedMobs calls this
    // method again with it once the list is empty.
    if (FocusOnAggro())
        return;

    const bool hasFocus = !InteractableExtensions::IsDestroyed(interactable);
    interactButton->SetEnabled(hasFocus);
    interactionMarker->SetActive(hasFocus);
    if (!hasFocus) {
        TweenScale(buttonFrame, 0, 0.2f);
        return;
    }

    const WorldObjectContentType kind = interactable->ContentType();
    const BlueprintPtr<GatherBlueprint> gather =
        kind == WorldObjectContentType::Gather
            ? blueprintProvider->Get<GatherBlueprint>(interactable->ContentBlueprintId())
            : nullptr;
    // Without a gather blueprint the index becomes the size of the list, which fails the range
    // check below and so selects the icon by content type.
    const auto gatherKind = gather ? static_cast<std::size_t>(gather->type) : gatherIcons.size();
    ShowButton(gatherKind < gatherIcons.size() ? gatherIcons[gatherKind] : At(icons, IconIndexOf(kind)),
               interactable->GetName(), gather ? gather->energyCost : 0);
    interactionMarker->SetLocalScale(interactable->Size());
    interactionMarker->SetPosition(interactable->WorldPosition());
}

void WorldInteractionView::UpdateAggroedMobs(const std::vector<Ref<IInteractable>>& interactables, int energyCost) {
    aggroList = interactables;
    for (std::size_t i = 0; i < aggroIcons.size(); ++i)
        if (i < aggroList.size())
            aggroIcons[i]->Show(worldObjectViewManager->GetIcon(aggroList[i]->GetWorldObjectBlueprint()->view));
        else
            aggroIcons[i]->Hide();
    if (!FocusOnAggro()) {
        SetFocusedInteractable(currentInteractable);
        return;
    }

    aggroMobRoot->SetActive(true);
    ShowButton(At(icons, IconIndexOf(WorldObjectContentType::EnemyEncounter)), "Fight!", energyCost);
    interactButton->SetEnabled(aggroList.size() <= maxMobsInFight);
    interactionMarker->SetActive(false);
}

void WorldInteractionView::ShowButton(const Sprite& icon, const std::string& text, int energyCost) {
    activeIcon->SetSprite(icon);
    buttonLabel->SetPlainText(text);
    SetEnergyCost(energyCost);
    TweenScale(buttonFrame, 1, 0.3f).SetEase(Ease::InOutElastic);
}

void WorldInteractionView::SetEnergyCost(int cost) {
    currentCost = cost;
    energyCostLabel->SetText(cost == 0 ? "" : std::to_string(cost));
    energyCostRoot->SetActive(cost != 0);
    RefreshAffordability();
}

void WorldInteractionView::RefreshAffordability() {
    // A cost of 0 passes without a look at the wallet. At a cost of 5, an amount of 5 is enough
    // and 4 is not.
    interactButton->SetInteractable(
        currentCost == 0 || clientState->walletState->GetCurrentAmount(CurrencyBlueprint::Energy) >= currentCost);
}

void WorldInteractionView::OnUpdate() {
    // A finger lifted elsewhere never taps.
    if (!interactButton->IsPressed())
        pressedTarget.reset();
    // A destroyed focus can still be a non-null reference. It is cleared once here, after which
    // neither branch runs until a new focus is set.
    if (!InteractableExtensions::IsDestroyed(currentInteractable))
        interactionMarker->SetPosition(currentInteractable->WorldPosition());
    else if (currentInteractable)
        SetFocusedInteractable(nullptr);
    // The wallet can change while the focus stays the same, so the check is repeated every frame.
    RefreshAffordability();
}

void WorldInteractionView::DrawGuides(DebugLines& lines) const {
    if (currentInteractable)
        lines.AddSphere(currentInteractable->WorldPosition(), currentInteractable->Radius(), {1, 1, 0, 1});
}

} // namespace tolvaris
