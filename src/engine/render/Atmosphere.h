#pragma once

#include "engine/scene/Component.h"

namespace tolvaris {

/// The sun, the sky and the haze. The colours are tuned so that a face that looks up shows about its own colour.
struct Lighting {
    /// Toward the sun.
    Vec3 sunDirection{-0.5f, 0.74f, -0.45f};
    Color sunColor{0.54f, 0.46f, 0.31f};
    /// From above, and from below.
    Color ambientColor{0.60f, 0.65f, 0.76f};
    Color bounceColor{0.58f, 0.54f, 0.58f};
    Color skyColor = Color::FromRgb(0x5fa8e8);
    Color hazeColor = Color::FromRgb(0xd3e8ee);
    float hazeStart = 40;
    float hazeEnd = 160;
};
BOOST_DESCRIBE_STRUCT(Lighting, (),
                      (sunDirection, sunColor, ambientColor, bounceColor, skyColor, hazeColor, hazeStart, hazeEnd))

/// The lighting for the cameras that see its layer.
class Atmosphere : public Component, public Lighting {
    void OnEnabled() override;
    void OnDisabled() override;

    SCENE_MEMBERS(Atmosphere, Lighting)
};

} // namespace tolvaris
