#pragma once

#include "core/Ref.h"
#include "engine/platform/Math.h"

#include <string>

namespace tolvaris {

/// The numbers and words that float up from fighters.
class ICombatEffectLabels : public virtual RefCounted {
public:
    /// A negative number is a heal.
    virtual void ShowDamageNumber(Vec3 worldPosition, int damageNumber, bool crit, int block) = 0;
    virtual void ShowInfoText(Vec3 worldPosition, const std::string& text, Color color) = 0;
};

} // namespace tolvaris
