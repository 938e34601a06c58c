#pragma once

#include "authoring/splines/Spline.h"
#include "engine/render/Texture.h"
#include "engine/scene/LayerMask.h"

#include <array>
#include <limits>

namespace tolvaris {

/// How scattered objects vary in position, rotation or scale.
struct InstanceOffset {
    bool active = false;
    Vec3 min{0};
    Vec3 max{0};
    std::array<bool, 3> random{};

    /// On each axis `min`, or where `random` is set a value from there up to `max`. Ignores `active`.
    Vec3 GetValues() const;
};
BOOST_DESCRIBE_STRUCT(InstanceOffset, (), (active, min, max, random))

/// In a scene file: "true false true".
void ReadSceneValue(const SceneValue& value, std::array<bool, 3>& target);

struct OffsetContainer {
    InstanceOffset positionOffset;
    InstanceOffset rotationOffset;
    InstanceOffset scaleOffset;
};
BOOST_DESCRIBE_STRUCT(OffsetContainer, (), (positionOffset, rotationOffset, scaleOffset))

/// The settings of a tool that scatters objects inside the splines of this object.
class SplineAreaFiller final : public Component {
public:
    static constexpr int noSeed = std::numeric_limits<int>::max();

    std::vector<Template<>> objectsToPlace;
    std::vector<float> objectWeights;
    std::vector<OffsetContainer> objectOffsets;
    float objectDistance = 2;
    float distanceFromEdge = 0;
    TexturePtr testingTexture;
    std::vector<WeakRef<SplineContainer>> avoidSplines;
    float avoidDistance = 0;
    float terrainMaxDelta = 0.5f;
    float sampleDistance = 0.5f;
    LayerMask terrainLayers = LayerMask::Of(7);
    float terrainMinHeight = -100;
    float terrainMaxHeight = 100;
    bool autoLinearize = true;
    /// Chosen on creation, unless it is set.
    int randomSeed = noSeed;
    InstanceOffset positionOffset;
    InstanceOffset rotationOffset;
    InstanceOffset scaleOffset;

    void RandomizeSeed();

private:
    void OnCreated() override;

    SCENE_MEMBERS(SplineAreaFiller, Component, objectsToPlace, objectWeights, objectOffsets, objectDistance,
                  distanceFromEdge, testingTexture, avoidSplines, avoidDistance, terrainMaxDelta, sampleDistance,
                  terrainLayers, terrainMinHeight, terrainMaxHeight, autoLinearize, randomSeed, positionOffset,
                  rotationOffset, scaleOffset)
};

} // namespace tolvaris
