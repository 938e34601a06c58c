/*
 * Draws the random offsets and seeds of an area filler and reads its flags for each axis from a
 * scene.
 */
#include "authoring/splines/SplineAreaFiller.h"

#include "authoring/helpers/FreshRandom.h"
#include "engine/scene/SceneBinding.h"

namespace tolvaris {

Vec3 InstanceOffset::GetValues() const {
    SeededRandom generator = FreshRandom();
    // An axis not marked as random keeps its minimum.
    Vec3 values = min;
    for (int axis = 0; axis < 3; ++axis)
        if (At(random, axis))
            values[axis] = Lerp(min[axis], max[axis], static_cast<float>(generator.NextDouble()));
    return values;
}

void ReadSceneValue(const SceneValue& value, std::array<bool, 3>& target) {
    const std::vector<SceneValue> items = value.Items(true);
    // Checked first because transform writes one flag for each item, and target has room for
    // three.
    if (items.size() != target.size())
        value.Fail("this needs one value for each axis");
    std::ranges::transform(items, target.begin(), ReadAs<bool>);
}

void SplineAreaFiller::RandomizeSeed() {
    randomSeed = FreshRandom().Next(-10'000, 10'000);
}

void SplineAreaFiller::OnCreated() {
    if (randomSeed == noSeed)
        RandomizeSeed();
}

} // namespace tolvaris
