#pragma once

#include "core/Ref.h"
#include "game/state/Forward.h"

#include <optional>

namespace tolvaris {

class BuffInfoTooltipPresenter;
class ItemPreviewTooltipPresenter;
class SkillInfoTooltipPresenter;

/// Opens the cards that show while a finger is held down. Each closes by itself, so callers need not keep the result.
class ITooltipManager {
public:
    virtual ~ITooltipManager() = default;

    /// `otherItem`, which may be null, is shown for comparison.
    virtual Ref<ItemPreviewTooltipPresenter> ShowItemPreview(EvaluatedItemPtr item, EvaluatedItemPtr otherItem) = 0;
    /// The card describes the skill with the hero's stats, whatever `stats` (which may be null) holds.
    virtual Ref<SkillInfoTooltipPresenter> ShowSkillInfo(BlueprintPtr<CombatSkillBlueprint> skillBlueprint,
                                                         const Stats* stats,
                                                         std::optional<float> verticalOffset = std::nullopt) = 0;
    /// The card gives the buff's own duration, whatever `duration` is.
    virtual Ref<BuffInfoTooltipPresenter> ShowBuffInfo(BlueprintPtr<CombatBuffBlueprint> buffBlueprint,
                                                       int duration) = 0;
};

} // namespace tolvaris
