#pragma once

#include "domain/Forward.h"
#include "engine/scene/Component.h"

#include <span>

namespace tolvaris {

class Button;
class Label;
class ProgressBar;

/// A quest's row in a giver's list or in the log.
class QuestListItemView final : public Component {
public:
    Event<BlueprintPtr<QuestBlueprint>> clicked;

    /// Gives each row the quest at its place and hides the other rows. Quests beyond the last row are not listed.
    static void Fill(std::span<const Ref<QuestListItemView>> rows, const BlueprintList<QuestBlueprint>& quests);

    void UpdateQuest(BlueprintPtr<QuestBlueprint> value);

private:
    void OnLoaded() override;

    Ref<Label> titleLabel;
    Ref<Label> locationLabel;
    Ref<Label> levelLabel;
    Ref<ProgressBar> progressSlider;
    Ref<Button> button;
    SCENE_MEMBERS(QuestListItemView, Component, titleLabel, locationLabel, levelLabel, progressSlider, button)

    BlueprintPtr<QuestBlueprint> quest;
};

} // namespace tolvaris
