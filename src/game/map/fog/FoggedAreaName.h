#pragma once

#include "engine/scene/Component.h"

#include <vector>

namespace tolvaris {

class Label;

/// The name of an area written on the map. The fog hides it with its area until the area is discovered, and it comes
/// out as the fog over the area dissolves. Besides the place where it is written first, its area may have others for
/// it, where the map writes it when the first is taken or out of sight.
class FoggedAreaName final : public Component {
public:
    std::int64_t AreaId() const { return areaId; }
    /// Where within its zone's map the name may be written, the first place first.
    const std::vector<Vec3>& Places() const { return places; }
    /// Hidden under the fog, or read at once.
    void SetHidden(bool hidden);
    /// Hidden until the fog over its area has dissolved this long, in game time.
    void RevealAfter(float seconds);
    /// Read for this long, in real seconds, while the fog over its undiscovered area thins to point the area out, and
    /// then hidden again with the fog; a name already read stays so.
    void Peek(float seconds);

private:
    void OnLoaded() override;
    void OnDisabled() override;
    void OnUpdate() override;
    void Show();

    std::int64_t areaId = 0;
    Ref<Label> label;
    /// The other places within its area, in its zone's map, nearer ones first.
    std::vector<Vec3> spots;
    SCENE_MEMBERS(FoggedAreaName, Component, areaId, label, spots)

    std::vector<Vec3> places;

    float revealIn = 0;
    /// While a peek shows the name, how long until the fog hides it again.
    float peekLeft = 0;
};

} // namespace tolvaris
