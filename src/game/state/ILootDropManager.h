#pragma once

#include "core/Ref.h"
#include "engine/platform/Math.h"
#include "game/state/Forward.h"

#include <optional>
#include <span>

namespace tolvaris {

struct CurrencyReward;
struct ProgressionReward;

/// The queue of pickups that fly from where a reward came from to the hero. It changes no store.
class ILootDropManager : public virtual RefCounted {
public:
    virtual void AddCurrencyToQueue(const CurrencyReward& item, std::optional<Vec3> sourceWorldPosition) = 0;
    /// Answers the seconds until the pickup will have arrived. A `wasted` item did not fit into the inventory.
    virtual float AddItemToQueue(EvaluatedItemPtr item, std::optional<Vec3> source, bool wasted) = 0;
    virtual void AddProgressionToQueue(const ProgressionReward& item, std::optional<Vec3> sourceWorldPosition) = 0;
};

/// One of the positions at random, or none of none.
std::optional<Vec3> PickLootSource(std::span<const Vec3> positions);

} // namespace tolvaris
