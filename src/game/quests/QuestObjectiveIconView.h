#pragma once

#include "domain/Enums.h"
#include "domain/Forward.h"
#include "engine/scene/Component.h"
#include "engine/ui/Sprite.h"

namespace tolvaris {

class Image;

/// The picture in front of an objective: its own icon, or else that of its kind. Things to gather are framed.
class QuestObjectiveIconView final : public Component {
public:
    void Show(const QuestObjectiveBlueprint& objective);

private:
    const Sprite& SpriteOf(QuestObjectiveType type) const;

    Ref<Image> icon;
    Ref<Image> frame;
    Sprite killQuestSprite, travelQuestSprite, interactQuestSprite, completeQuestSprite, gatherQuestSprite;
    /// The mark of the one who waits for the quest, which the return objective's tint colours.
    Sprite returnQuestSprite;
    SCENE_MEMBERS(QuestObjectiveIconView, Component, icon, frame, killQuestSprite, travelQuestSprite,
                  interactQuestSprite, completeQuestSprite, gatherQuestSprite, returnQuestSprite)
};

} // namespace tolvaris
