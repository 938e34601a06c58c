#include "engine/anim/Keyframes.h"

namespace tolvaris {

std::optional<Keyframes> Keyframes::Parse(std::string_view text) {
    Keyframes keyframes;
    for (auto& keys : ParseKeys(text, 3))
        keyframes.axes.emplace_back(std::move(keys), Curve::Ends::Eased);
    return keyframes.IsEmpty() ? std::nullopt : std::optional(std::move(keyframes));
}

Vec3 Keyframes::Evaluate(float time, Vec3 fallback) const {
    return axes.empty() ? fallback : Vec3(axes[0].Evaluate(time), axes[1].Evaluate(time), axes[2].Evaluate(time));
}

} // namespace tolvaris
