#include "game/world/camera/OccluderFades.h"

#include "engine/render/ParticleSystem.h"
#include "engine/render/Shape.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/SceneObject.h"

namespace tolvaris {

void OccluderFades::Unfade(const SceneObject* occluder) {
    const auto model = faded.find(occluder);
    if (model == faded.end())
        return;
    for (const auto& [shape, color] : model->second.shapes)
        if (!shape->IsDestroyed())
            shape->SetColor(color);
    for (const auto& [glow, color] : model->second.glows)
        if (!glow->IsDestroyed())
            glow->SetColor(color);
    CastShadows(*occluder, model->second, true);
    faded.erase(model);
}

void OccluderFades::UnfadeAll() {
    while (!faded.empty())
        Unfade(faded.begin()->first);
}

void OccluderFades::CastShadows(const SceneObject& occluder, FadedModel& model, bool casts) {
    if (casts) {
        for (const Ref<BlobShadow>& shadow : std::exchange(model.shadowsOff, {}))
            if (!shadow->IsDestroyed())
                shadow->SetEnabled(true);
        return;
    }
    // Only those that cast now are switched off, and so back on: a model may bring shadows that are off for good.
    for (const Ref<BlobShadow>& shadow : occluder.GetComponentsInChildren<BlobShadow>())
        if (shadow->IsEnabled() && std::ranges::find(model.shadowsOff, shadow) == model.shadowsOff.end()) {
            shadow->SetEnabled(false);
            model.shadowsOff.push_back(shadow);
        }
}

void OccluderFades::Fade(const SightlineCandidates::Occluder& occluder,
                         std::span<const SightlineCandidates::Candidate> shapes, bool anew, float alpha,
                         float shadowlessAlpha) {
    SceneObject* const object = occluder.object.Get();
    const auto [entry, isNew] = faded.try_emplace(object);
    FadedModel& model = entry->second;
    if (!isNew && !anew && model.alpha == alpha)
        return;
    model.occluder = object;
    // What came to loom, or stepped out of the lower screen while it still hides the hero, changes its glass.
    if (model.alpha != alpha) {
        for (const auto& [shape, color] : model.shapes)
            if (!shape->IsDestroyed())
                shape->SetColor(color.WithAlpha(color.a * alpha));
        for (const auto& [glow, color] : model.glows)
            if (!glow->IsDestroyed())
                glow->SetColor(color.WithAlpha(color.a * alpha));
    }
    model.alpha = alpha;
    CastShadows(*object, model, alpha >= shadowlessAlpha);
    // Parts switched on while the model is faded, such as a loft under a lifted roof, fade with it once gathered.
    for (const SightlineCandidates::Candidate& candidate : shapes) {
        if (!candidate.shape->IsDestroyed() && std::ranges::find(model.shapes, candidate.shape, [](const auto& faded) {
                                                   return faded.first.Get();
                                               }) == model.shapes.end()) {
            const Color color = candidate.shape->GetColor();
            model.shapes.emplace_back(candidate.shape, color);
            candidate.shape->SetColor(color.WithAlpha(color.a * alpha));
        }
    }
    if (!isNew && !anew)
        return;
    // Its shadows are switched off with it, and its shapes are among the candidates.
    const auto fadesWithIt = [](const Renderer& renderer) {
        return (dynamic_cast<const SpriteRenderer*>(&renderer) && !dynamic_cast<const BlobShadow*>(&renderer)) ||
               dynamic_cast<const ParticleSystem*>(&renderer);
    };
    for (const Ref<Renderer>& glow : object->GetComponentsInChildren<Renderer>())
        if (fadesWithIt(*glow) &&
            std::ranges::find(model.glows, glow, [](const auto& faded) { return faded.first; }) == model.glows.end()) {
            const Color color = glow->GetColor();
            model.glows.emplace_back(glow, color);
            glow->SetColor(color.WithAlpha(color.a * alpha));
        }
}

} // namespace tolvaris
