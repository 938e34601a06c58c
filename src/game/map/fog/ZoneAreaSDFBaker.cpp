/*
 * Draws each area's outline into a field of its own, over that area's padded bounds, then stamps
 * the chosen fields one after another into a texture over the zone. Bake cuts the areas of higher
 * priority out of a field before Assemble sees it, so an excluded area still leaves its cut in the
 * others. The shaders get their input through the device's globals, which must be set before the
 * blit that reads them. Where a pass needs the result of the one before, two textures swap roles.
 */
#include "game/map/fog/ZoneAreaSDFBaker.h"

#include "core/Errors.h"
#include "engine/render/GraphicsDevice.h"

#include <fmt/format.h>

namespace tolvaris {
namespace {

constexpr int polygonMode = 0;
constexpr int carveMode = 1;
// Stamps are numbered from 0 up, so -1 cannot be taken for one of them.
constexpr int closingPass = -1;

Vec2 OnGround(Vec3 point) {
    return {point.x, point.z};
}

Vec4 Corners(const Rect& rect) {
    return {rect.min, rect.max};
}

} // namespace

TexturePtr ZoneAreaSDFBaker::GetBakedTexture(Areas areas, const Indices& excludedIndices, const Box& zoneBounds) const {
    // Only the counts are compared, so the indices must all lie within the areas. With three
    // areas, {0, 1} still bakes and {0, 1, 2} skips the device altogether.
    if (excludedIndices.size() < areas.size())
        return Assemble(BakeAll(areas), excludedIndices, zoneBounds);

    // Areas 4 and 7 give the name "ZoneArea baked 4-7".
    std::string name = "ZoneArea baked ";
    for (std::size_t i = 0; i < areas.size(); ++i)
        name += fmt::format("{}{}", i > 0 ? "-" : "", areas[i]->AreaId());
    return MakeEmpty(std::move(name));
}

ZoneAreaSDFBaker::Reveal ZoneAreaSDFBaker::GetBakedTextureRevealing(Areas areas, const Indices& excludedIndices,
                                                                    std::size_t revealingIndex,
                                                                    const Box& zoneBounds) const {
    // The fields are the costly part and do not depend on what is excluded, so one bake serves all
    // three textures.
    const std::vector<Field> fields = BakeAll(areas);
    Indices stillExcluded = excludedIndices;
    // With {1, 2} excluded and 2 revealing, the texture before leaves out both and the one after
    // leaves out only 1.
    stillExcluded.erase(revealingIndex);
    // Only the first texture can end up without an area, because the revealing one always joins
    // the second. The mask is a span of a single field, so its index there is 0 and nothing is
    // excluded.
    return {
        .preRevealTexture = excludedIndices.size() < areas.size() ? Assemble(fields, excludedIndices, zoneBounds)
                                                                  : MakeEmpty("ZoneArea preReveal"),
        .postRevealTexture = Assemble(fields, stillExcluded, zoneBounds),
        .revealAreaMask = Assemble({&At(fields, static_cast<std::int64_t>(revealingIndex)), 1}, {}, zoneBounds),
    };
}

TexturePtr ZoneAreaSDFBaker::GetSpecificAreaTexture(Areas areas, std::size_t index, const Box& bounds) const {
    // The whole list goes along even for one area, since its neighbours of higher priority must
    // still be carved out of it.
    const Field field = Bake(*At(areas, static_cast<std::int64_t>(index)), areas);
    return Assemble({&field, 1}, {}, bounds);
}

Rect ZoneAreaSDFBaker::GetCoveredBounds(const AreaData& area) const {
    // Starting from a real point keeps the origin from stretching the bounds. An area without
    // segments gets a square around the origin with sides of `padding`.
    const Vec2 first = area.Segments().empty() ? Vec2(0) : OnGround(area.Segments().front().from);
    Rect covered{first, first};
    for (const AreaData::Segment& segment : area.Segments())
        covered = {glm::min(covered.min, OnGround(segment.from)), glm::max(covered.max, OnGround(segment.from))};
    // With a padding of 100, points from 0 to 40 on an axis cover -50 to 90.
    return {covered.min - padding / 2, covered.max + padding / 2};
}

std::vector<const AreaData*> ZoneAreaSDFBaker::GetIntersectingAreas(const AreaData& area, Areas allAreas) const {
    const Rect covered = GetCoveredBounds(area);
    std::vector<const AreaData*> intersecting;
    for (const AreaData* const other : allAreas) {
        const Vec2 overlap = covered.Intersection(GetCoveredBounds(*other)).Size();
        // The strict comparison keeps the area from cutting itself, and leaves areas of equal
        // priority whole where they overlap. An overlap of size zero counts, so bounds that share
        // just an edge are included.
        if (other->Priority() > area.Priority() && overlap.x >= 0 && overlap.y >= 0)
            intersecting.push_back(other);
    }
    return intersecting;
}

// Fields keep the order of the areas, which lets Assemble use the same indices for exclusion.
std::vector<ZoneAreaSDFBaker::Field> ZoneAreaSDFBaker::BakeAll(Areas areas) const {
    std::vector<Field> fields;
    for (const AreaData* const area : areas)
        fields.push_back(Bake(*area, areas));
    return fields;
}

ZoneAreaSDFBaker::Field ZoneAreaSDFBaker::Bake(const AreaData& area, Areas allAreas) const {
    Field field{MakeField(renderDimensions), GetCoveredBounds(area)};
    // These bounds stay set through the carving below, so the other outlines are drawn in this
    // area's frame and not in their own.
    device.Globals().SetVector("_Bounds", Corners(field.bounds));
    device.Globals().SetInt("_Mode", polygonMode);
    SetPolygon(area);
    device.Blit(nullptr, *field.texture, blitMaterial);

    device.Globals().SetInt("_Mode", carveMode);
    // A pass reads the field so far and draws into the spare. The swap then makes the result the
    // input of the next carve, and the last result is what gets returned.
    TexturePtr spare = MakeField(renderDimensions);
    for (const AreaData* const other : GetIntersectingAreas(area, allAreas)) {
        SetPolygon(*other);
        device.Blit(field.texture, *spare, blitMaterial);
        std::swap(field.texture, spare);
    }
    return field;
}

void ZoneAreaSDFBaker::SetPolygon(const AreaData& area) const {
    const std::size_t count = area.Segments().size();
    // An outline of 128 points passes and one of 129 throws, before any of its points reach the
    // globals.
    if (count > mostPoints)
        throw ArgumentError(
            fmt::format("Area {} has {} points, and the fog takes at most {}.", area.AreaId(), count, mostPoints));
    // The array has the same length for every outline, and `_Points` tells how many of its entries
    // count.
    std::vector<Vec4> points(mostPoints, Vec4(0));
    for (std::size_t i = 0; i < count; ++i)
        points[i] = Vec4(OnGround(area.Segments()[i].from), 0, 0);
    device.Globals().SetVectorArray("_VectorPoints", std::move(points));
    device.Globals().SetInt("_Points", static_cast<int>(count));
}

TexturePtr ZoneAreaSDFBaker::Assemble(std::span<const Field> fields, const Indices& excludedIndices,
                                      const Box& zoneBounds) const {
    ShaderValues& globals = device.Globals();
    TexturePtr written = MakeField(finalDimensions);
    TexturePtr spare = MakeField(finalDimensions);
    // After the swap `written` holds the newest result, which the next pass reads.
    const auto runPass = [&](int iteration) {
        globals.SetInt("_Iter", iteration);
        device.Blit(written, *spare, assembleMaterial);
        std::swap(written, spare);
    };

    globals.SetVector("_Bounds", Corners({OnGround(zoneBounds.Min()), OnGround(zoneBounds.Max())}));
    int stamps = 0;
    // Passes are numbered by what is drawn, not by index: with field 0 of three excluded, fields 1
    // and 2 run as passes 0 and 1.
    for (std::size_t i = 0; i < fields.size(); ++i) {
        if (excludedIndices.contains(i))
            continue;
        globals.SetVector("_StampBounds", Corners(fields[i].bounds));
        globals.SetTexture("_StampTex", fields[i].texture);
        runPass(stamps++);
    }
    // The closing pass takes no stamp. It runs once after the last one, and also when every field
    // was left out.
    globals.Remove("_StampTex");
    runPass(closingPass);
    written->name = "ZoneArea assembled";
    return written;
}

TexturePtr ZoneAreaSDFBaker::MakeField(int dimensions) const {
    return std::make_shared<Texture>(TextureSettings{.width = dimensions, .height = dimensions, .format = format});
}

// Nothing is drawn into this texture, and its format is fixed whatever `format` says.
TexturePtr ZoneAreaSDFBaker::MakeEmpty(std::string name) const {
    return std::make_shared<Texture>(
        TextureSettings{.width = finalDimensions, .height = finalDimensions, .format = TextureFormat::RgbaFloat},
        std::move(name));
}

} // namespace tolvaris
