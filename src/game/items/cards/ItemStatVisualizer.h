#pragma once

#include "engine/scene/Component.h"

namespace tolvaris {

class Label;

/// How a stat of the shown item measures up to the other item's.
enum class ComparisonMark { Better = 0, Worse = 1, Equal = 2, NotCompared = 100000 };

/// One row of an item card.
class ItemStatVisualizer final : public Component {
public:
    /// Never hides an arrow: a row is filled only once.
    void SetString(std::string statText, ComparisonMark mark);

private:
    Ref<Label> stats;
    Ref<SceneObject> greenArrow;
    Ref<SceneObject> redArrow;
    SCENE_MEMBERS(ItemStatVisualizer, Component, stats, greenArrow, redArrow)
};

} // namespace tolvaris
