#pragma once

#include "authoring/grid/GridData.h"
#include "engine/scene/Component.h"

#include <boost/describe/enum.hpp>

namespace tolvaris {

/// Clockwise quarter turns.
BOOST_DEFINE_ENUM_CLASS(TileOrientation, CW0, CW90, CW180, CW270)

/// A piece of a zone that is placed on a grid. An unknown orientation is an ArgumentError.
class Tile final : public Component {
public:
    Vec2i size{0};
    /// Row by row.
    std::vector<Point> points;
    float workingScale = 1;
    std::vector<TileOrientation> supportedOrientations;
    TileOrientation currentOrientation = TileOrientation::CW0;
    int probabilityWeight = 1;

    void ResetPoints() { points = MakePoints(size.x, size.y); }

    /// Where a position of the tile lands when the tile is turned.
    Vec2i TransformPosition(Vec2i position, TileOrientation orientation) const;
    Vec2i InverseTransformPosition(Vec2i position, TileOrientation orientation) const;
    /// The point at a position of the turned tile; outside it, an IndexOutOfRangeError.
    const Point& GetPoint(Vec2i position, TileOrientation orientation) const;
    Vec2i GetOffset(TileOrientation orientation) const { return TransformPosition({0, 0}, orientation); }
    Vec2i GetRotatedSize(TileOrientation orientation) const;

    SCENE_MEMBERS(Tile, Component, size, points, workingScale, supportedOrientations, currentOrientation,
                  probabilityWeight)
};

struct TileSet {
    std::vector<Template<Tile>> tiles;
};
BOOST_DESCRIBE_STRUCT(TileSet, (), (tiles))

/// Tells a tool where new tiles go.
class TileCreator final : public Component {
public:
    std::string tileFolder;
    std::shared_ptr<const TileSet> tileSet;

    SCENE_MEMBERS(TileCreator, Component, tileFolder, tileSet)
};

} // namespace tolvaris
