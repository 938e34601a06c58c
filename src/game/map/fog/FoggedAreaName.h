#pragma once

#include "engine/scene/Component.h"

namespace tolvaris {

class Label;

/// The name of an area written on the map. The fog hides it with its area until the area is discovered, and it comes
/// out as the fog over the area dissolves.
class FoggedAreaName final : public Component {
public:
    std::int64_t AreaId() const { return areaId; }
    /// Hidden under the fog, or read at once.
    void SetHidden(bool hidden);
    /// Hidden until the fog over its area has dissolved this long, in game time.
    void RevealAfter(float seconds);

private:
    void OnUpdate() override;
    void Show();

    std::int64_t areaId = 0;
    Ref<Label> label;
    SCENE_MEMBERS(FoggedAreaName, Component, areaId, label)

    float revealIn = 0;
};

} // namespace tolvaris
