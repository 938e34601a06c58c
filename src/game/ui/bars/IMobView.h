/*
 * Lets a caller fill a mob's tile without knowing its widgets; the manager passed along supplies
 * the icon.
 */
#pragma once

#include "core/Ref.h"
#include "domain/Forward.h"
#include "engine/platform/Math.h"

namespace tolvaris {

class IWorldObjectViewManager;

class IMobView : public virtual RefCounted {
public:
    virtual void Initialize(BlueprintPtr<MobBlueprint> mobBlueprint, int level, Color levelColor,
                            const IWorldObjectViewManager& worldObjectViewManager) = 0;
};

} // namespace tolvaris
