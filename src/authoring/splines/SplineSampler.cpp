/*
 * Answers queries by share of a spline's length instead of by curve parameter. The constructor
 * cuts the spline into cubic pieces and sums chord lengths into `distances`; after that both
 * tables are only read. `Locate` turns a share into a piece and a parameter within it, and the
 * other queries rest on it, `GetNearestPoint` by way of `PositionAt`.
 */
#include "authoring/splines/SplineSampler.h"

#include <algorithm>

namespace tolvaris {
namespace {

// The constructor and `Locate` must share this number, as an index into `distances` divided by it
// gives the piece: step 70 is step 6 of `pieces[1]`.
constexpr std::size_t stepsPerPiece = 64;

} // namespace

Vec3 SplineSampler::Piece::PositionAt(float u) const {
    // By repeated interpolation, which keeps a coordinate exact where all four points share it.
    const auto mix = [u](Vec3 from, Vec3 to) { return LerpUnclamped(from, to, u); };
    const Vec3 middle = mix(p1, p2);
    return mix(mix(mix(p0, p1), middle), mix(middle, mix(p2, p3)));
}

Vec3 SplineSampler::Piece::TangentAt(float u) const {
    const float v = 1 - u;
    return 3 * v * v * (p1 - p0) + 6 * v * u * (p2 - p1) + 3 * u * u * (p3 - p2);
}

SplineSampler::SplineSampler(const Spline& spline) {
    const std::vector<BezierKnot>& knots = spline.knots;
    // Four equal points make a piece without length, so `pieces` is never empty and `Locate` has
    // an element to return.
    if (knots.size() < 2) {
        const BezierKnot only = knots.empty() ? BezierKnot() : knots.front();
        pieces.push_back({only.position, only.position, only.position, only.position, only.rotation, only.rotation});
    } else {
        // A closed spline gets one more piece, from the last knot back to the first: 4 knots make
        // 4 pieces, or 3 if open.
        for (std::size_t i = 0; i < knots.size() - (spline.closed ? 0 : 1); ++i) {
            const BezierKnot& from = knots[i];
            const BezierKnot& to = knots[(i + 1) % knots.size()];
            // Tangents are offsets in the knot's own frame, hence the rotation.
            pieces.push_back({from.position, from.position + from.rotation * from.tangentOut,
                              to.position + to.rotation * to.tangentIn, to.position, from.rotation, to.rotation});
        }
    }

    double length = 0;
    for (const Piece& piece : pieces) {
        Vec3 previous = piece.p0;
        for (std::size_t step = 1; step <= stepsPerPiece; ++step) {
            const Vec3 next = piece.PositionAt(static_cast<float>(step) / stepsPerPiece);
            length += glm::distance(std::exchange(previous, next), next);
            distances.push_back(static_cast<float>(length));
        }
    }
}

std::pair<const SplineSampler::Piece&, float> SplineSampler::Locate(float t) const {
    const float distance = Clamp01(t) * Length();
    // Both end entries are left out of the search, so `next` has an entry before it and can itself
    // be read: at `t` = 1 it is the last one.
    const auto next = std::upper_bound(distances.begin() + 1, distances.end() - 1, distance);
    const auto step = static_cast<std::size_t>(next - distances.begin()) - 1;
    const float steps = static_cast<float>(step % stepsPerPiece) + InverseLerp(distances[step], *next, distance);
    return {pieces[step / stepsPerPiece], steps / stepsPerPiece};
}

Vec3 SplineSampler::PositionAt(float t) const {
    const auto [piece, u] = Locate(t);
    return piece.PositionAt(u);
}

Vec3 SplineSampler::TangentAt(float t) const {
    const auto [piece, u] = Locate(t);
    return piece.TangentAt(u);
}

Vec3 SplineSampler::UpAt(float t) const {
    const auto [piece, u] = Locate(t);
    const Vec3 up = Slerp(piece.fromRotation, piece.toRotation, u) * Axis::up;
    const Vec3 tangent = Normalized(piece.TangentAt(u));
    return tangent == Vec3(0) ? up : LookRotation(tangent, up) * Axis::up;
}

SplineSampler::NearestPoint SplineSampler::GetNearestPoint(Vec3 point, int resolution, int iterations) const {
    const std::size_t chords = 8 * pieces.size() * static_cast<std::size_t>(std::max(resolution, 1));
    NearestPoint nearest{PositionAt(0), 0, glm::distance(PositionAt(0), point)};
    float low = 0;
    float high = 1;
    for (int pass = 0; pass < iterations; ++pass) {
        const float span = (high - low) / static_cast<float>(chords);
        for (std::size_t i = 0; i < chords; ++i) {
            const float start = low + span * static_cast<float>(i);
            const Vec3 from = PositionAt(start);
            const Vec3 chord = PositionAt(start + span) - from;
            // Projecting the point onto the chord gives `t`; the curve is then evaluated there, so
            // the find lies on the curve and not on the chord.
            const float t = start + span * InverseLerp(0, glm::dot(chord, chord), glm::dot(point - from, chord));
            const Vec3 position = PositionAt(t);
            if (const float distance = glm::distance(position, point); distance < nearest.distance)
                nearest = {position, t, distance};
        }
        // The next pass covers one chord to either side of the best find. One piece at resolution
        // 4 has 32 chords, so the range shrinks to a sixteenth or less.
        low = Clamp01(nearest.t - span);
        high = Clamp01(nearest.t + span);
    }
    return nearest;
}

} // namespace tolvaris
