#pragma once

#include "domain/Blueprints.h"

#include <map>
#include <string_view>
#include <vector>

namespace tolvaris::sandbox {

/// The outlines of the areas, the same that the client draws, so that the server places a hero in the area that its
/// player sees it in.
class AreaOutlines {
public:
    /// `{"zones":[{"zoneId", "areas":[{"areaId", "priority", "knots"}]}]}`, with every point as `[x, y, z]`; other
    /// members are left alone. Throws `JsonError`.
    static AreaOutlines Parse(std::string_view json);

    /// The area whose outline holds the point, height ignored; 0 where none does. Where outlines overlap, the higher
    /// priority wins, and among equals the first.
    Id<AreaBlueprint> Find(std::int64_t zoneId, Vector3f point) const;

private:
    struct Outline {
        std::int64_t areaId = 0;
        int priority = 0;
        std::vector<Vector3f> knots;
    };

    std::map<std::int64_t, std::vector<Outline>> zones;
};

} // namespace tolvaris::sandbox
