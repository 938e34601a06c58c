#pragma once

#include "domain/Forward.h"
#include "engine/scene/NamedAsset.h"
#include "engine/scene/Template.h"

#include <string_view>
#include <vector>

namespace tolvaris {

class CombatBuffIconView;

/// The look of the buffs whose `view` is its name. Every template is optional; one-off effects remove themselves.
struct CombatBuffVFXView : NamedAsset {
    Template<> projectileTemplate;
    Template<CombatBuffIconView> iconView;
    Template<> applyEffectTemplate;
    Template<> ongoingEffectTemplate;
    Template<> triggerEffectTemplate;
    Template<> expireEffectTemplate;
};
BOOST_DESCRIBE_STRUCT(CombatBuffVFXView, (NamedAsset),
                      (projectileTemplate, iconView, applyEffectTemplate, ongoingEffectTemplate, triggerEffectTemplate,
                       expireEffectTemplate))

/// All buff looks, the default first. The game's is "data/CombatBuffs".
struct CombatBuffVFXViewCollection {
    std::vector<CombatBuffVFXView> buffVFXViews;

    /// Null when no look has this name.
    const CombatBuffVFXView* Find(std::string_view view) const;
    /// The default's icon stands in for a missing one; unset only when the collection is empty.
    Template<CombatBuffIconView> GetIconForBuff(const CombatBuffBlueprint& currentBuff) const;
};
BOOST_DESCRIBE_STRUCT(CombatBuffVFXViewCollection, (), (buffVFXViews))

} // namespace tolvaris
