#pragma once

#include "domain/Forward.h"
#include "engine/scene/Component.h"

namespace tolvaris {

/// Keeps one buff's lasting effect on a fighter. Buffs are compared by id.
class OngoingBuffEffect final : public Component {
public:
    bool IsFor(const CombatBuffBlueprint& buff) const;
    /// Does nothing while an effect is alive.
    void PlayEffect(const Template<>& effectTemplate, const CombatBuffBlueprint& buff);
    /// True when a live effect of this buff was removed; the caller then removes the component.
    bool StopEffect(const CombatBuffBlueprint& buff);
    /// Removes the effect and keeps the link to its buff.
    void ForceStop();

private:
    bool IsAlive() const { return effectInstance && !effectInstance->IsDestroyed(); }

    Ref<SceneObject> effectInstance;
    std::optional<Id<CombatBuffBlueprint>> linkedBuff;
};

} // namespace tolvaris
