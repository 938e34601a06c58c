/*
 * Fills a mob's tile from its blueprint, with one colour shared by name, level and frame. The
 * blueprint is kept after Initialize.
 */
#include "game/ui/bars/MobView.h"

#include "domain/blueprints/EncounterBlueprints.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "game/art/objects/IWorldObjectViewManager.h"

namespace tolvaris {

void MobView::OnLoaded() {
    // Passes the tile itself, so a listener can ask it for its blueprint.
    subscriptions += button->clicked.Subscribe([this] { clicked.Raise(this); });
}

void MobView::Initialize(BlueprintPtr<MobBlueprint> mob, int level, Color levelColor,
                         const IWorldObjectViewManager& worldObjectViewManager) {
    // The argument is empty after the move, so the lines below read the member.
    mobBlueprint = std::move(mob);
    nameLabel->SetText(mobBlueprint->name);
    nameLabel->SetColor(levelColor);
    levelLabel->SetText(std::to_string(level));
    levelLabel->SetColor(levelColor);
    frame->SetColor(levelColor);
    icon->SetSprite(worldObjectViewManager.GetIcon(mobBlueprint->view));
}

} // namespace tolvaris
