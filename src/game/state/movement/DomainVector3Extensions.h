#pragma once

#include "domain/movement/Vector3f.h"
#include "engine/platform/Math.h"
#include "protocol/records/Vector3Dto.h"

namespace tolvaris {

/// Plain copies between the engine's, the game data's and the wire's vectors. None of them rounds.
inline namespace DomainVector3Extensions {

inline Vec3 ToKorvexVector(Vector3f v) {
    return {v.x, v.y, v.z};
}

inline Vec3 ToKorvexVector(const Vector3Dto& v) {
    return {v.x, v.y, v.z};
}

inline Vector3f ToDomainVector(Vec3 v) {
    return {v.x, v.y, v.z};
}

inline Vector3Dto ToDto(Vec3 v) {
    return {v.x, v.y, v.z};
}

} // namespace DomainVector3Extensions
} // namespace tolvaris
