/*
 * Attaches a buff's effect to the component's object and remembers the buff's id, so that only the
 * same buff can stop it.
 */
#include "game/fight/effects/OngoingBuffEffect.h"

#include "domain/Blueprints.h"

namespace tolvaris {

bool OngoingBuffEffect::IsFor(const CombatBuffBlueprint& buff) const {
    return linkedBuff == buff.id;
}

void OngoingBuffEffect::PlayEffect(const Template<>& effectTemplate, const CombatBuffBlueprint& buff) {
    if (IsAlive())
        return;
    effectInstance = Instantiate(effectTemplate, &Object());
    effectInstance->SetLocalPosition(Vec3(0));
    linkedBuff = buff.id;
}

bool OngoingBuffEffect::StopEffect(const CombatBuffBlueprint& buff) {
    if (!IsFor(buff) || !IsAlive())
        return false;
    // The member is emptied and the link reset, so the component could play another effect.
    std::exchange(effectInstance, nullptr)->Destroy();
    linkedBuff.reset();
    return true;
}

void OngoingBuffEffect::ForceStop() {
    if (IsAlive())
        effectInstance->Destroy();
}

} // namespace tolvaris
