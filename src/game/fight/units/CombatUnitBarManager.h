#pragma once

#include "engine/scene/Component.h"
#include "game/fight/units/FighterPlateLayout.h"

namespace tolvaris {

class CombatUnitBarView;
struct CombatBuffVFXViewCollection;

/// Makes the bars of a fight's units below its own object.
class CombatUnitBarManager final : public Component {
public:
    void Initialize(std::shared_ptr<const CombatBuffVFXViewCollection> collection);
    Ref<CombatUnitBarView> Create();
    void Clear();
    /// Where the bars may stand on the screen: inside the manager's own rectangle, off its sides and below the
    /// ceiling.
    FighterPlateRoom Room();

private:
    Template<CombatUnitBarView> viewTemplate;
    /// What stands at the top of the screen, such as the currency bar.
    OptionalRef<SceneObject> ceiling;
    /// In layout units: between a bar and what it keeps clear of, and between a bar and the side of the screen, so
    /// that it never looks cut off.
    float gap = 8;
    float sideGap = 14;
    SCENE_MEMBERS(CombatUnitBarManager, Component, viewTemplate, ceiling, gap, sideGap)

    std::shared_ptr<const CombatBuffVFXViewCollection> buffCollection;
    std::vector<Ref<CombatUnitBarView>> active;
};

} // namespace tolvaris
