/*
 * Emits, moves and draws short-lived particles. OnUpdate first ages and moves those in the air and
 * drops the expired, then emits, so new ones start at age 0. Particles are stored in world space
 * or in the object's, as worldSpace tells: Emit applies the object's matrix in the first case and
 * Submit in the second, so it must not be applied in both.
 */
#include "engine/render/ParticleSystem.h"

#include "engine/render/RenderLibrary.h"
#include "engine/render/RenderQueue.h"

namespace tolvaris {
namespace {

// Emit leaves out whatever would exceed this.
constexpr std::size_t mostParticles = 512;

float ScaleOf(const Mat4& matrix) {
    return glm::length(Vec3(matrix[0]));
}

} // namespace

void ParticleSystem::OnLoaded() {
    noise = NoiseSequence(Library().NextEffectSeed());
}

void ParticleSystem::OnEnabled() {
    Renderer::OnEnabled();
    if (playOnEnable)
        Play();
}

void ParticleSystem::OnDisabled() {
    Renderer::OnDisabled();
    Stop();
    Clear();
}

void ParticleSystem::Play() {
    // The mark that it has played stays set, so that destroyWhenDone spares an effect that was
    // never started.
    playing = played = burstDue = true;
    elapsed = owed = 0;
}

Vec3 ParticleSystem::RandomDirection() {
    // Drawing the cosine evenly, not the angle, spreads directions evenly over the cone. A spread
    // of 180 covers the whole sphere, 0 gives only straight ahead.
    const float ahead = noise.Between(std::cos(glm::radians(spread)), 1);
    const float around = noise.Between(0, 2 * pi);
    const float aside = std::sqrt(std::max(1 - ahead * ahead, 0.0f));
    return LookRotation(direction) * Vec3(std::cos(around) * aside, std::sin(around) * aside, ahead);
}

void ParticleSystem::Emit(int count) {
    // Below, positions take w = 1 and velocities w = 0, so the object's place moves only the
    // former while its scale affects both.
    const Mat4 space = worldSpace ? Object().WorldMatrix() : Mat4(1);
    for (int i = 0; i < count && particles.size() < mostParticles; ++i)
        particles.push_back({.position = space * Vec4(noise.InCube() * area / 2.0f, 1),
                             .velocity = space * Vec4(RandomDirection(), 0) * noise.Between(speed),
                             .size = noise.Between(size) * ScaleOf(space),
                             .angle = noise.Between(0, 360),
                             .lifetime = noise.Between(lifetime)});
}

void ParticleSystem::AdvanceEmission(float seconds) {
    if (std::exchange(burstDue, false))
        Emit(burst);
    // At a rate of 10, a step of 0.25 s owes 2.5: two are emitted and 0.5 is carried over. Without
    // looping, the last step counts only the time left.
    owed += rate * (loop ? seconds : std::min(seconds, duration - elapsed));
    Emit(SaturateCast<int>(owed));
    owed -= std::floor(owed);

    elapsed += seconds;
    if (!loop) {
        // With no rate, one update is enough to release the burst.
        playing = rate > 0 && elapsed < duration;
    } else if (elapsed >= duration) {
        elapsed = 0;
        burstDue = true;
    }
}

void ParticleSystem::OnUpdate() {
    const float seconds = DeltaTime();
    // An exponential makes the slowing independent of the frame length: two half steps multiply to
    // the same factor as a whole one.
    const float kept = std::exp(-drag * seconds);
    for (Particle& particle : particles) {
        particle.age += seconds;
        particle.velocity = particle.velocity * kept - Axis::up * (gravity * seconds);
        particle.position += particle.velocity * seconds;
    }
    std::erase_if(particles, [](const Particle& particle) { return particle.age >= particle.lifetime; });

    if (playing)
        AdvanceEmission(seconds);
    if (destroyWhenDone && played && !IsAlive())
        Object().Destroy();
}

const MaterialPtr& ParticleSystem::UsualMaterial() const {
    return solid ? Library().lit : Library().SpriteMaterial(shape, additive);
}

void ParticleSystem::Submit(RenderQueue& queue) {
    if (particles.empty())
        return;
    const Mat4 space = worldSpace ? Mat4(1) : Object().WorldMatrix();
    const ShapeForm form = solid ? ShapeForm{.kind = ShapeKind::Rock, .sides = 4} : ShapeForm{ShapeKind::Quad};
    const DrawKey key = KeyFor(Library().ShapeMesh(form)->Buffer());
    const DrawOrder order{sortingOrder, Object().Position()};
    const Color last = endColor.value_or(color.WithAlpha(0));

    for (const Particle& particle : particles) {
        const float spent = InverseLerp(0, particle.lifetime, particle.age);
        const Vec3 position = space * Vec4(particle.position, 1);
        const float width = particle.size * Lerp(1.0f, endScale, spent) * ScaleOf(space);
        if (!queue.View().SeesSphere(position, width))
            continue;
        const float angle = particle.angle + spin * particle.age;
        DrawInstance instance =
            InstanceAt(solid ? ComposeMatrix(position, FromEuler({angle, particle.angle, 0}), Vec3(width))
                             : queue.View().Billboard(position, Vec2(width), angle));
        // Squaring keeps the first colour longer: at half its life a particle is a quarter of the
        // way to the last.
        instance.color = ToColor32(Lerp(color, last, spent * spent));
        queue.Add(key, instance, order);
    }
}

} // namespace tolvaris
