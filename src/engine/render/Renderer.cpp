/*
 * Keeps an enabled renderer in one list at a time, that of the nearest group above it or the
 * system's loose one, and turns its look into a draw key and an instance. Setters pass changes on
 * through `LookChanged`, which matters only to renderers in a group. Enabling and a change of
 * parent both go through `Join`, which leaves the old list first.
 */
#include "engine/render/Renderer.h"

#include "engine/render/RenderGroup.h"
#include "engine/render/RenderSystem.h"
#include "engine/scene/SceneManager.h"

namespace tolvaris {
namespace {

RenderGroup* NearestGroup(const SceneObject* object) {
    for (; object; object = object->Parent())
        if (RenderGroup* const group = object->GetComponent<RenderGroup>(); group && !group->IsDestroyed())
            return group;
    return nullptr;
}

} // namespace

void Renderer::SetColor(Color value) {
    if (IsDestroyed() || color == value)
        return;
    color = value;
    LookChanged();
}

void Renderer::SetGlow(float value) {
    glow = Clamp01(value);
    LookChanged();
}

void Renderer::SetFlash(Color value) {
    // Compared in 8 bits a channel, so a change too small to show does not disturb the group.
    if (const Color32 value32 = ToColor32(value); value32 != flash) {
        flash = value32;
        LookChanged();
    }
}

void Renderer::SetDissolve(float value) {
    dissolve = Clamp01(value);
    LookChanged();
}

void Renderer::SetMaterial(MaterialPtr value) {
    if (IsDestroyed())
        return;
    material = std::move(value);
    LookChanged();
}

void Renderer::SetSortingOrder(int value) {
    if (std::exchange(sortingOrder, value) != value)
        LookChanged();
}

Material& Renderer::OwnMaterial() {
    // The weak pointer tells whether the present material is still the private copy: after
    // `SetMaterial` with another, the next call copies anew.
    if (!material || material != ownMaterial.lock()) {
        material = std::make_shared<Material>(*ChosenMaterial());
        ownMaterial = material;
    }
    LookChanged();
    return *material;
}

ShaderValues& Renderer::Overrides() {
    LookChanged();
    return overrides;
}

void Renderer::LookChanged() {
    if (group)
        group->OnMemberChanged();
}

RenderLibrary& Renderer::Library() const {
    if (!library)
        library = &Scenes().System<RenderSystem>().Library();
    return *library;
}

const MaterialPtr& Renderer::UsualMaterial() const {
    return dissolve > 0 ? Library().dissolve : color.a < 1 ? Library().glass : Library().lit;
}

const MaterialPtr& Renderer::ChosenMaterial() const {
    const MaterialPtr& usual = UsualMaterial();
    // At alpha 0.5 the usual material is glass, so an opaque one that is set gives way to it; one
    // that blends is kept.
    const bool wouldBlock = material && material->blend == BlendMode::Opaque && usual->blend != BlendMode::Opaque;
    return material && !wouldBlock ? material : usual;
}

DrawKey Renderer::KeyFor(const VertexBuffer& buffer) const {
    return {&buffer, ChosenMaterial().get(), overrides.IsEmpty() ? nullptr : &overrides};
}

DrawInstance Renderer::InstanceAt(const Mat4& localToWorld) const {
    DrawInstance instance = MakeInstance(localToWorld, ToColor32(color));
    instance.flash = flash;
    instance.effects = ToColor32({glow, dissolve, 0, 0});
    return instance;
}

void Renderer::OnEnabled() {
    Join();
}

void Renderer::OnDisabled() {
    Leave();
}

void Renderer::OnParentChanged() {
    // Without a list it is not enabled, and must not start to be drawn because it moved.
    if (list)
        Join();
}

void Renderer::Join() {
    Leave();
    group = JoinsGroups() ? NearestGroup(&Object()) : nullptr;
    (group ? group->members : Scenes().System<RenderSystem>().looseRenderers).Add(*this);
    LookChanged();
}

void Renderer::Leave() {
    if (list)
        list->Remove(*this);
    // Before `group` is cleared, or the group that loses the member would not hear of it.
    LookChanged();
    group = nullptr;
}

void RendererList::Add(Renderer& renderer) {
    renderer.list = this;
    renderer.listIndex = static_cast<std::uint32_t>(items.size());
    items.push_back(&renderer);
}

void RendererList::Remove(Renderer& renderer) {
    // The last item fills the gap: removing index 1 of 4 moves item 3 there. If the renderer is
    // itself the last, both writes change nothing.
    items.back()->listIndex = renderer.listIndex;
    items[renderer.listIndex] = items.back();
    items.pop_back();
    renderer.list = nullptr;
}

void SubmitIfSeen(Renderer& renderer, RenderQueue& queue) {
    if (!queue.View().SeesLayer(renderer.Object().Layer()))
        return;
    const std::optional<BoundingSphere> bounds = renderer.WorldBounds();
    // A radius of 0 means that there is nothing to draw, whereas missing bounds mean that it
    // cannot be culled.
    if (!bounds || (bounds->radius > 0 && queue.View().SeesSphere(bounds->center, bounds->radius)))
        renderer.Submit(queue);
}

} // namespace tolvaris
