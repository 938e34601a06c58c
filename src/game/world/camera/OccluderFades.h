#pragma once

#include "engine/platform/Math.h"
#include "game/world/camera/SightlineCandidates.h"

#include <algorithm>
#include <span>
#include <unordered_map>
#include <utility>
#include <vector>

namespace tolvaris {

class BlobShadow;
class Renderer;

/// The models that are drawn as glass, or not at all, while they stand in the hero's way, with what they looked like
/// before, so that each gets its colours, its glow and its shadows back when it steps out of the way.
class OccluderFades {
public:
    /// Draws the occluder's shapes, and what else it draws, at `alpha` of their opacity; at 0 it is not drawn. Glass
    /// fainter than `shadowlessAlpha` casts no shadow: the shadow alone would be the dark ghost of it on the ground.
    /// `anew` fades the parts of a faded model that were gathered since it faded.
    void Fade(const SightlineCandidates::Occluder& occluder, std::span<const SightlineCandidates::Candidate> shapes,
              bool anew, float alpha, float shadowlessAlpha);
    /// Gives the shapes of a faded model their colours back.
    void Unfade(const SceneObject* occluder);
    /// Gives every faded model but those that `stays` answers true for its colours back.
    template <class Stays>
    void UnfadeAllBut(Stays&& stays) {
        std::vector<const SceneObject*> clear;
        for (const auto& [occluder, model] : faded)
            if (!stays(occluder))
                clear.push_back(occluder);
        for (const SceneObject* const occluder : clear)
            Unfade(occluder);
    }
    void UnfadeAll();

    bool Empty() const { return faded.empty(); }
    bool IsFaded(const SceneObject& occluder) const { return faded.contains(&occluder); }
    /// Whether `test` answers true for a faded model that is still drawn.
    template <class Test>
    bool AnyDrawn(Test&& test) const {
        return std::ranges::any_of(faded,
                                   [&](const auto& entry) { return entry.second.alpha > 0 && test(*entry.first); });
    }

private:
    struct FadedModel {
        Ref<SceneObject> occluder;
        /// With their colours as they were.
        std::vector<std::pair<Ref<Shape>, Color>> shapes;
        /// What else it draws, such as a glow on the ground or sparks, with their colours as they were: left as they
        /// are, they would hang over the hero without what they belong to.
        std::vector<std::pair<Ref<Renderer>, Color>> glows;
        /// The share of their opacity that they keep now.
        float alpha = 1;
        /// The shadows switched off while it is not drawn: left on the ground, they would be the dark ghost of it.
        std::vector<Ref<BlobShadow>> shadowsOff;
    };
    /// Switches the shadows of a model that is not drawn off, and those of one drawn again back on.
    static void CastShadows(const SceneObject& occluder, FadedModel& model, bool casts);

    std::unordered_map<const SceneObject*, FadedModel> faded;
};

} // namespace tolvaris
