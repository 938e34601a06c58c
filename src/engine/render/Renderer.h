#pragma once

#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/scene/Component.h"

namespace tolvaris {

class RenderGroup;
class RenderLibrary;
class RenderQueue;
class RendererList;
struct DrawInstance;
struct DrawKey;
struct MeshDraw;

/// Something that cameras draw, while it is active and enabled and on a layer that they see.
class Renderer : public Component {
public:
    Color GetColor() const { return color; }
    /// An alpha below 1 makes a plain shape see-through.
    void SetColor(Color value);
    /// The share of the colour, 0 to 1, that ignores the light.
    void SetGlow(float value);
    /// Shows this colour in place of the lit one, by the share given as its alpha.
    void SetFlash(Color value);
    /// Crumbles a plain shape away: 0 is whole, 1 is gone.
    void SetDissolve(float value);

    /// Null stands for the renderer's usual look.
    const MaterialPtr& GetMaterial() const { return material; }
    void SetMaterial(MaterialPtr value);
    /// A copy of the material that only this renderer uses, at the price of a draw call of its own.
    Material& OwnMaterial();
    /// Values that hide the material's for this renderer.
    ShaderValues& Overrides();

    int SortingOrder() const { return sortingOrder; }
    void SetSortingOrder(int value);

    /// Hands over what there is to draw.
    virtual void Submit(RenderQueue& queue) = 0;
    /// Whether all that `Submit` does is draw one mesh at the object, as `draw` then says until the look changes.
    virtual bool DescribeMesh(MeshDraw&) const { return false; }
    /// Where it draws. Without bounds it is never culled.
    virtual std::optional<BoundingSphere> WorldBounds() const { return std::nullopt; }
    /// Adds the world positions of its solid triangles, three each, for walking on and around.
    virtual void AppendSolidTriangles(std::vector<Vec3>&) const {}

protected:
    void OnEnabled() override;
    void OnDisabled() override;
    void OnParentChanged() override;

    /// Whether it stays near its object, so that it may be culled with the model it belongs to.
    virtual bool JoinsGroups() const { return false; }
    /// What it draws with while no material is set.
    virtual const MaterialPtr& UsualMaterial() const;

    RenderLibrary& Library() const;
    /// The set material, unless that would turn something see-through into a solid block, as a hit flash's would.
    const MaterialPtr& ChosenMaterial() const;
    DrawKey KeyFor(const VertexBuffer& buffer) const;
    DrawInstance InstanceAt(const Mat4& localToWorld) const;
    /// To be called after any change to what `Submit` draws, but for a move of the object.
    void LookChanged();

    Color color;
    float glow = 0;
    float dissolve = 0;

private:
    // In what would be padding: a mesh renderer's own fields then start on a line, and fit on it.
    std::uint32_t listIndex = 0;

protected:
    MaterialPtr material;
    ShaderValues overrides;
    int sortingOrder = 0;

private:
    friend class RenderGroup;
    friend class RendererList;

    void Join();
    void Leave();

    Color32 flash{0, 0, 0, 0};
    std::weak_ptr<Material> ownMaterial;
    mutable RenderLibrary* library = nullptr;
    Ref<RenderGroup> group;
    RendererList* list = nullptr;

    SCENE_MEMBERS(Renderer, Component, color, glow, material, sortingOrder)
};

/// Renderers in no particular order, which come and go in constant time.
class RendererList {
public:
    void Add(Renderer& renderer);
    void Remove(Renderer& renderer);
    const std::vector<Renderer*>& Items() const { return items; }

private:
    std::vector<Renderer*> items;
};

/// Submits a renderer if the queue's camera sees its layer and its bounds.
void SubmitIfSeen(Renderer& renderer, RenderQueue& queue);

} // namespace tolvaris
