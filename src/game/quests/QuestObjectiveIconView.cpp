/*
 * Picks the sprite, tint and frame for an objective's icon. An icon named in the objective is
 * tried first, and the sprite for the objective's type steps in when there is none or it yields an
 * empty sprite.
 */
#include "game/quests/QuestObjectiveIconView.h"

#include "domain/blueprints/QuestBlueprints.h"
#include "engine/render/RenderSystem.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Image.h"
#include "game/art/lookups/ItemIcons.h"

namespace tolvaris {
namespace {

constexpr Color returnColor = Color::FromRgb(0xFFEB04);

Sprite LoadIcon(SceneManager& scenes, const std::string& path) {
    // The prefix selects the item icon lookup and is cut off before it: "ItemIcons/Sword" is
    // looked up as "Sword". Other paths go to the texture library whole.
    constexpr std::string_view itemIcons = "ItemIcons/";
    if (path.starts_with(itemIcons))
        return LoadItemIcon(scenes, std::string_view(path).substr(itemIcons.size()));
    return Sprite(scenes.System<RenderSystem>().Library().FindTexture(path));
}

} // namespace

void QuestObjectiveIconView::Show(const QuestObjectiveBlueprint& objective) {
    const Sprite ownIcon = objective.icon.empty() ? Sprite() : LoadIcon(Scenes(), objective.icon);
    icon->SetSprite(ownIcon ? ownIcon : SpriteOf(objective.type));
    // Only the fallback sprite is tinted. White is set in the other cases, so that a reused view
    // does not keep the return colour.
    icon->SetColor(!ownIcon && objective.type == QuestObjectiveType::ReturnQuest ? returnColor : Color::White());
    frame->SetActive(objective.type == QuestObjectiveType::GatherQuestItems);
}

const Sprite& QuestObjectiveIconView::SpriteOf(QuestObjectiveType type) const {
    switch (type) {
    case QuestObjectiveType::GatherQuestItems: return gatherQuestSprite;
    case QuestObjectiveType::Interact: return interactQuestSprite;
    case QuestObjectiveType::ReturnQuest: return returnQuestSprite;
    case QuestObjectiveType::TravelToArea: return travelQuestSprite;
    case QuestObjectiveType::CompleteQuest: return completeQuestSprite;
    // Types without a case of their own share the kill sprite.
    default: return killQuestSprite;
    }
}

} // namespace tolvaris
