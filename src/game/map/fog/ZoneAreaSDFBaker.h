#pragma once

#include "engine/render/Material.h"
#include "engine/render/TargetFormats.h"
#include "engine/render/Texture.h"
#include "game/state/areas/ZoneAreaData.h"

#include <set>

namespace tolvaris {

class GraphicsDevice;

/// Turns area outlines into distance fields on the graphics device; "shaders/AreaAssemble.glsl" says what a texel
/// means. Where areas overlap, the one of higher priority is cut out of the other.
/// An outline of more than `mostPoints` points is an ArgumentError.
struct ZoneAreaSDFBaker {
    using Areas = std::span<const AreaData* const>;
    using Indices = std::set<std::size_t>;
    using Box = ZoneAreaData::Box;

    struct Reveal {
        TexturePtr preRevealTexture;
        TexturePtr postRevealTexture;
        /// The revealing area alone.
        TexturePtr revealAreaMask;
    };

    static constexpr std::size_t mostPoints = 128;

    /// The field of all areas but the excluded ones, over the zone. All zeros if that leaves none.
    TexturePtr GetBakedTexture(Areas areas, const Indices& excludedIndices, const Box& zoneBounds) const;
    /// The same, before and after one of the excluded areas joins the others.
    Reveal GetBakedTextureRevealing(Areas areas, const Indices& excludedIndices, std::size_t revealingIndex,
                                    const Box& zoneBounds) const;
    TexturePtr GetSpecificAreaTexture(Areas areas, std::size_t index, const Box& bounds) const;

    /// The area's outline with `padding / 2` all round, as x and z.
    Rect GetCoveredBounds(const AreaData& area) const;
    /// Those of a higher priority whose covered bounds touch the area's.
    std::vector<const AreaData*> GetIntersectingAreas(const AreaData& area, Areas allAreas) const;

    GraphicsDevice& device;
    const Material& blitMaterial;
    const Material& assembleMaterial;
    /// The sides of one area's field and of an assembled one, in texels.
    int renderDimensions = 256;
    int finalDimensions = 256;
    float padding = 100;
    /// R8 gives a coarser field, for a device that cannot draw into half floats.
    TextureFormat format = CanDrawIntoHalfFloats(device) ? TextureFormat::RHalf : TextureFormat::R8;

private:
    struct Field {
        TexturePtr texture;
        Rect bounds;
    };

    std::vector<Field> BakeAll(Areas areas) const;
    Field Bake(const AreaData& area, Areas allAreas) const;
    void SetPolygon(const AreaData& area) const;
    TexturePtr Assemble(std::span<const Field> fields, const Indices& excludedIndices, const Box& zoneBounds) const;
    TexturePtr MakeField(int dimensions) const;
    TexturePtr MakeEmpty(std::string name) const;
};

} // namespace tolvaris
