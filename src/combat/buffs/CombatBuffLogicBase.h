#pragma once

#include "combat/buffs/CombatBuff.h"

#include <cstdint>
#include <memory>

namespace tolvaris {

class CombatContext;
struct CombatSkill;

/// The behaviour of one kind of buff. One object serves every buff of its kind in a fight, so it keeps no state:
/// `Initialize` names the buff before each hook. Hooks draw no random values.
class CombatBuffLogicBase {
public:
    /// Fails for an unknown type.
    static std::unique_ptr<CombatBuffLogicBase> Create(BuffLogicType type);

    virtual ~CombatBuffLogicBase() = default;

    void Initialize(CombatContext& combatContext, CombatBuff& currentBuff) {
        context = &combatContext;
        buff = &currentBuff;
    }

    virtual BuffLogicOutput OnApply() { return BuffLogicOutput::HiddenEffect; }
    virtual BuffLogicOutput OnReapply() { return BuffLogicOutput::HiddenEffect; }
    virtual BuffLogicOutput OnExpire() { return BuffLogicOutput::HiddenEffect; }
    virtual BuffLogicOutput OnTurnBegin() { return BuffLogicOutput::HiddenEffect; }
    virtual BuffLogicOutput OnTurnEnd() { return BuffLogicOutput::HiddenEffect; }
    /// No rule calls this yet.
    virtual BuffLogicOutput OnTakeDamage(const CombatSkill& /*damageOriginSkill*/,
                                         const CombatUnit& /*damageOriginUnit*/, int /*damageDealt*/) {
        return BuffLogicOutput::HiddenEffect;
    }
    virtual BuffLogicOutput OnBeforePerformSkill(const CombatSkill&) { return BuffLogicOutput::HiddenEffect; }
    virtual BuffLogicOutput OnAfterPerformSkill(const CombatSkill&) { return BuffLogicOutput::HiddenEffect; }
    virtual BuffLogicType Type() const = 0;

protected:
    CombatContext* context = nullptr;
    CombatBuff* buff = nullptr;
};

} // namespace tolvaris
