#pragma once

#include "engine/scene/Component.h"

namespace tolvaris {

class CombatUnitBarView;
struct CombatBuffVFXViewCollection;

/// Makes the bars of a fight's units below its own object.
class CombatUnitBarManager final : public Component {
public:
    void Initialize(std::shared_ptr<const CombatBuffVFXViewCollection> collection);
    Ref<CombatUnitBarView> Create();
    void Clear();

private:
    Template<CombatUnitBarView> viewTemplate;
    SCENE_MEMBERS(CombatUnitBarManager, Component, viewTemplate)

    std::shared_ptr<const CombatBuffVFXViewCollection> buffCollection;
    std::vector<Ref<CombatUnitBarView>> active;
};

} // namespace tolvaris
