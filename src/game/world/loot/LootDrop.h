#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/LayerMask.h"

#include <optional>

namespace tolvaris {

class Camera;
class LineRenderer;
class ParticleSystem;
class TrailRenderer;

/// One pickup: it jumps to the ground, glows there for a moment, flies into the hero and destroys itself.
class LootDrop final : public Component {
public:
    struct Flight {
        Vec3 startPosition{0};
        /// It lands somewhere around this.
        Vec3 landPosition{0};
        Ref<SceneObject> target;
        /// A wasted pickup rises and vanishes where it lay.
        bool wasted = false;
        /// The jump takes up to this many seconds longer.
        float extraDuration = 0;
    };

    void Initialize(Flight flight) { Ignore(PerformSequence(std::move(flight))); }
    /// Seconds from the start until it has reached the hero, without the extra.
    float TotalDuration() const { return jumpDuration + 2 * lineFadeDuration + stayDuration + flyBackDuration; }
    /// Where it lies or is about to land, once its jump has begun.
    std::optional<Vec3> LandingSpot() const { return landingSpot; }
    /// Where `camera` draws its shape and its beams, in pixels, their glow left out; none while nothing of them is
    /// drawn in front of it, or while it has shrunk to little more than a speck on its way into the hero.
    std::optional<Rect> ScreenRect(const Camera& camera) const;

private:
    Task<> PerformSequence(Flight flight);
    Task<> FadeBeams(float width);
    /// A spot around `around`, clear of where the other pickups under the same parent lie where there is room.
    Vec3 FindJumpTarget(Vec3 around) const;
    /// Null without a template.
    Ref<SceneObject> SpawnEffect(const Template<>& effect) const;

    /// How small, as a share of its size, a pickup flying into the hero may shrink before it counts as drawn no more.
    static constexpr float shrunkScale = 0.35f;
    /// How far apart, in metres across the ground, pickups land where there is room.
    static constexpr float landingGap = 0.7f;
    /// How wide the ground around grows with the pickups lying there, in gaps per square root of their number: room
    /// enough for spots at random that keep a gap apart.
    static constexpr float roomShare = 0.85f;
    std::optional<Vec3> landingSpot;

    Ref<TrailRenderer> trailRenderer;
    std::vector<Ref<LineRenderer>> lineRenderers;
    std::vector<Ref<ParticleSystem>> followEffects;
    Ref<SceneObject> visualRoot;
    LayerMask groundLayers;
    float spreadRange = 2;
    float maxHeightOffset = 1;
    float jumpDuration = 0.5f;
    float jumpHeight = 2;
    float stayDuration = 0.5f;
    float flyBackDuration = 0.4f;
    float lineFadeDuration = 0.15f;
    float lineWidth = 0.3f;
    float targetHeightOffset = 1;
    Template<> startEffect;
    Template<> landEffect;
    Template<> endEffect;
    Template<> wastedEffect;
    SCENE_MEMBERS(LootDrop, Component, trailRenderer, lineRenderers, followEffects, visualRoot, groundLayers,
                  spreadRange, maxHeightOffset, jumpDuration, jumpHeight, stayDuration, flyBackDuration,
                  lineFadeDuration, lineWidth, targetHeightOffset, startEffect, landEffect, endEffect, wastedEffect)
};

} // namespace tolvaris
