#pragma once

#include "engine/anim/Ease.h"

#include <optional>
#include <string_view>
#include <vector>

namespace tolvaris {

/// An authored function of one number. It passes smoothly through its keys without overshooting them and is level
/// beyond the first and the last. Two keys make a straight line.
class Curve {
public:
    struct Key {
        float time = 0;
        float value = 0;
    };

    /// How a curve of three or more keys leaves its first key and reaches its last.
    enum class Ends { Straight, Eased };

    /// The straight line from (0, 0) to (1, 1).
    Curve() = default;
    explicit Curve(Ease ease) : ease(ease) {}
    /// An ArgumentError unless there is a key and the times rise.
    explicit Curve(std::vector<Key> keys, Ends ends = Ends::Straight);

    /// Reads keys such as "0: 0; 0.5: 1; 1: 0", a constant, or the name of an ease.
    static std::optional<Curve> Parse(std::string_view text);

    float Evaluate(float time) const;

    /// The slopes at the keys with which a curve through them neither overshoots nor bends at the ends it keeps
    /// straight; `keys` rise in time.
    static std::vector<float> SlopesThrough(const std::vector<Key>& keys, Ends ends);
    /// The value between two neighbouring keys, `t` of the way from the first, with their slopes.
    static float Between(float t, float span, float from, float to, float slopeFrom, float slopeTo) {
        const float rise = to - from;
        return Bent(t, from, rise, slopeFrom * span - rise, slopeTo * span - rise);
    }
    /// Between, from the rise between the keys and how far each key's slope over the span leaves it.
    static float Bent(float t, float from, float rise, float leave, float arrive) {
        const float bend = (1 - t) * leave - t * arrive;
        return from + t * rise + t * (1 - t) * bend;
    }

private:
    Ease ease = Ease::Linear; ///< Stands in for the keys when there are none.
    std::vector<Key> keys;
    std::vector<float> slopes;
};

/// Reads "time: a b c; time: a b c" into one list of keys for each of `columns` numbers. A key without a time is at 0,
/// and a single number fills every column. Other text, or times that do not rise, give no lists.
std::vector<std::vector<Curve::Key>> ParseKeys(std::string_view text, std::size_t columns);

} // namespace tolvaris
