#pragma once

#include "domain/Forward.h"
#include "engine/scene/Component.h"

namespace tolvaris {

class Label;
class QuestObjectiveIconView;

/// One objective in a quest's details.
class QuestObjectiveItemView final : public Component {
public:
    /// The progress of an objective whose quest is not accepted yet.
    static constexpr int notStarted = -1;

    void Initialize(const IBlueprintProvider& provider) { blueprintProvider = &provider; }
    /// An objective with broken game data is logged and gets no text.
    void SetObjective(const QuestObjectiveBlueprint& blueprint, int progress);

private:
    Ref<Label> infoLabel;
    Ref<QuestObjectiveIconView> icon;
    SCENE_MEMBERS(QuestObjectiveItemView, Component, infoLabel, icon)

    const IBlueprintProvider* blueprintProvider = nullptr;
};

} // namespace tolvaris
