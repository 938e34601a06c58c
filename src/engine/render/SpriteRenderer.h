#pragma once

#include "engine/render/MeshRenderer.h"
#include "engine/render/SpriteShape.h"

namespace tolvaris {

/// Toward the camera, lying on the ground, or upright in its object's x-y plane.
enum class SpriteFacing { Camera, Up, Object };
BOOST_DESCRIBE_ENUM(SpriteFacing, Camera, Up, Object)

/// A flat, unlit picture in the world.
class SpriteRenderer : public MeshRenderer {
public:
    /// Shows a texture in place of the shape.
    void SetTexture(std::shared_ptr<Texture> value);
    void SetSize(Vec2 value);

    void Submit(RenderQueue& queue) override;
    bool DescribeMesh(MeshDraw& draw) const override;

protected:
    void OnLoaded() override;
    const MaterialPtr& UsualMaterial() const override;

    SpriteShape shape = SpriteShape::Circle;
    SpriteFacing facing = SpriteFacing::Camera;
    Vec2 size{1};

private:
    std::shared_ptr<Texture> texture;
    bool additive = false;

    SCENE_MEMBERS(SpriteRenderer, MeshRenderer, shape, facing, size, texture, additive)
};

/// A soft shadow on the ground, drawn before every other transparent thing.
class BlobShadow : public SpriteRenderer {
public:
    BlobShadow();

    SCENE_MEMBERS(BlobShadow, SpriteRenderer)
};

} // namespace tolvaris
