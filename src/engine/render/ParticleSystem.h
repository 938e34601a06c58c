#pragma once

#include "engine/render/Noise.h"
#include "engine/render/Renderer.h"
#include "engine/render/SpriteShape.h"

namespace tolvaris {

/// Sparks, smoke and the like, on game time. A member that is a `Vec2` is a range from which each particle draws.
class ParticleSystem : public Renderer {
public:
    /// Starts over, with a burst.
    void Play();
    /// Emits no more; the particles in the air live out their time.
    void Stop() { playing = false; }
    void Clear() { particles.clear(); }
    void Emit(int count);

    bool IsPlaying() const { return playing; }
    bool IsAlive() const { return playing || !particles.empty(); }
    std::size_t ParticleCount() const { return particles.size(); }
    /// The game seconds from `Play` until the last particle has gone, if it does not loop.
    float TotalDuration() const { return (rate > 0 ? duration : 0) + std::max(lifetime.x, lifetime.y); }

    void Submit(RenderQueue& queue) override;

private:
    struct Particle {
        Vec3 position;
        Vec3 velocity;
        float size;
        float angle;
        float lifetime;
        float age = 0;
    };

    void OnLoaded() override;
    void OnEnabled() override;
    void OnDisabled() override;
    void OnUpdate() override;
    const MaterialPtr& UsualMaterial() const override;
    void AdvanceEmission(float seconds);
    Vec3 RandomDirection();

    float rate = 0;
    int burst = 0;
    float duration = 1;
    bool loop = false;
    bool playOnEnable = true;
    bool destroyWhenDone = false;
    Vec2 lifetime{0.6f, 1};
    Vec2 speed{1, 2};
    Vec2 size{0.2f, 0.3f};
    float endScale = 0.3f;
    std::optional<Color> endColor;
    Vec3 direction{0, 1, 0};
    float spread = 180;
    Vec3 area{0};
    float gravity = 0;
    float drag = 0;
    /// Degrees a second.
    float spin = 0;
    /// Whether particles stay behind when the object moves.
    bool worldSpace = true;
    SpriteShape shape = SpriteShape::Glow;
    bool additive = false;
    bool solid = false;

    std::vector<Particle> particles;
    NoiseSequence noise;
    bool playing = false;
    bool played = false;
    /// The burst waits for the first update, by when the effect's maker has put it in place.
    bool burstDue = false;
    float elapsed = 0;
    /// The fraction of a particle that the rate still owes.
    float owed = 0;

    SCENE_MEMBERS(ParticleSystem, Renderer, rate, burst, duration, loop, playOnEnable, destroyWhenDone, lifetime, speed,
                  size, endScale, endColor, direction, spread, area, gravity, drag, spin, worldSpace, shape, additive,
                  solid)
};

} // namespace tolvaris
