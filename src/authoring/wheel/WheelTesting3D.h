#pragma once

#include "authoring/wheel/WheelSection.h"

namespace tolvaris {

/// A prototype of the skill wheel in 3D, assembled from ready-made pieces.
class WheelTesting3D final : public Component {
public:
    int sliceCount = 8;
    /// The slices of each coloured part. The last part takes up what the sum lacks or exceeds.
    std::vector<int> sliceCountParts;

    /// Adds the parts under `sliceRoot`, beside those of an earlier build.
    void CreateWheelSlices();

    /// Turns the wheel on by one to two rounds, in a second.
    Task<> Spin();
    /// Lowers each part with a chance of 30% and puts it on cooldown; raises and frees the others.
    Task<> RandomizeCooldowns();
    /// Twenty spins, each followed by new cooldowns.
    Task<> PlayDemo();

private:
    struct Piece {
        Template<WheelSection> source;
        float angle = 0;
    };

    void CreateSection(float angle, SceneObject& parent, Color color);
    /// Middle pieces that cover at least `angle`.
    std::vector<Piece> ChooseMiddlePieces(float angle) const;
    /// Sets pieces side by side from `start` on, shrunk alike if they cover more than `angle`.
    void LayOut(const std::vector<Piece>& pieces, float start, float angle, SceneObject& parent, Color color);
    Piece Measure(const Template<WheelSection>& source) const;

    Ref<SceneObject> sliceRoot;
    /// For a part that one piece covers.
    Template<WheelSection> soloMedium;
    Template<WheelSection> soloLarge;
    /// The ends of a larger part.
    Template<WheelSection> sectionEdgeMedium;
    Template<WheelSection> sectionEdgeSmall;
    /// Its middle pieces, the preferred first.
    std::vector<Template<WheelSection>> wheelSections;
    SCENE_MEMBERS(WheelTesting3D, Component, sliceCount, sliceCountParts, sliceRoot, soloMedium, soloLarge,
                  sectionEdgeMedium, sectionEdgeSmall, wheelSections)
};

} // namespace tolvaris
