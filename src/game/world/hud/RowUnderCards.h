#pragma once

#include "engine/scene/Component.h"

#include <optional>

namespace tolvaris {

/// Marks a row of parts that fade each by itself under a card laid over them, such as a hero's stat tiles: a card
/// that would lie on some of them lies across the whole row instead, so that no part is left alone in sight beside it.
class RowUnderCards final : public Component {
public:
    /// Where its shown parts stand together, in pixels; none while none shows.
    std::optional<Rect> ShownRect() const;

private:
    SCENE_MEMBERS(RowUnderCards, Component)
};

} // namespace tolvaris
