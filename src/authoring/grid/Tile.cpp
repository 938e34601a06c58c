/*
 * Converts positions between a tile's own grid and the grid it fills when turned clockwise, with y
 * pointing up. Points are stored unturned, so a lookup goes through the inverse mapping, which
 * undoes the forward one for the same orientation.
 */
#include "authoring/grid/Tile.h"

#include "core/Errors.h"

namespace tolvaris {
namespace {

[[noreturn]] void ThrowUnknownOrientation() {
    throw ArgumentError("There is no such tile orientation.");
}

} // namespace

Vec2i Tile::TransformPosition(Vec2i position, TileOrientation orientation) const {
    switch (orientation) {
    case TileOrientation::CW0: return position;
    // On a 3 by 2 tile (2, 1) lands at (1, 0), and (0, 0) at (0, 2).
    case TileOrientation::CW90: return {position.y, size.x - 1 - position.x};
    case TileOrientation::CW180: return size - 1 - position;
    case TileOrientation::CW270: return {size.y - 1 - position.y, position.x};
    }
    ThrowUnknownOrientation();
}

Vec2i Tile::InverseTransformPosition(Vec2i position, TileOrientation orientation) const {
    switch (orientation) {
    case TileOrientation::CW0: return position;
    case TileOrientation::CW90: return {size.x - 1 - position.y, position.x};
    case TileOrientation::CW180: return size - 1 - position;
    case TileOrientation::CW270: return {position.y, size.y - 1 - position.x};
    }
    ThrowUnknownOrientation();
}

const Point& Tile::GetPoint(Vec2i position, TileOrientation orientation) const {
    const Vec2i own = InverseTransformPosition(position, orientation);
    // Only x needs this check: with a width of 3, (3, 0) would give index 3, the first point of
    // the next row, while a y outside the size gives an index that belongs to no row.
    if (own.x < 0 || own.x >= size.x)
        throw IndexOutOfRangeError("The position lies beside the tile.");
    return At(points, own.x + std::int64_t{size.x} * own.y);
}

Vec2i Tile::GetRotatedSize(TileOrientation orientation) const {
    switch (orientation) {
    case TileOrientation::CW0:
    case TileOrientation::CW180: return size;
    case TileOrientation::CW90:
    case TileOrientation::CW270: return {size.y, size.x};
    }
    ThrowUnknownOrientation();
}

} // namespace tolvaris
