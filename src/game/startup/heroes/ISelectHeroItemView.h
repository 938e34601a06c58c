/*
 * The view of one hero in the selection list; a click hands over the whole hero, not just its id.
 */
#pragma once

#include "core/Event.h"
#include "protocol/records/HeroDtos.h"

#include <cstdint>

namespace tolvaris {

class ISelectHeroItemView : public virtual RefCounted {
public:
    Event<HeroDto> clicked;

    /// -1 until it has a hero.
    virtual std::int64_t GetId() const = 0;
    virtual void SetHero(const HeroDto& hero) = 0;
    virtual void SetSelected(bool isSelected) = 0;
};

} // namespace tolvaris
