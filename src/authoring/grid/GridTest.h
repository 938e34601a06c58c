#pragma once

#include "authoring/grid/GridData.h"
#include "engine/scene/Component.h"

#include <map>

namespace tolvaris {

class DebugLines;
class OldPart;

/// A playground for choosing parts by the types of a cell's corners. A digit key paints its type under the mouse, the
/// left button and the space key paint 2, and the right button 1.
class GridTest final : public Component {
public:
    /// The types of a cell's corners; top is the larger y.
    struct TypeData {
        std::uint8_t tl = 0, tr = 0, bl = 0, br = 0;

        void RotateCCW() { *this = {.tl = tr, .tr = br, .bl = tl, .br = bl}; }
        void Rotate(int r);
        std::string ToString() const;
        auto operator<=>(const TypeData&) const = default;
    };

    struct PartEntry {
        TypeData type;
        Template<OldPart> prefab;
        /// Quarter turns, counter-clockwise.
        int rotation = 0;
    };

    /// Replaces the points with `countX` by `countY` of type 0.
    void Reset() { points = MakePoints(countX, countY); }
    void FillParts();
    void AddPart(const Template<OldPart>& part, int rotation);
    /// Replaces the parts of a rectangle of cells, each by a random one that fits.
    void RefreshParts(int x, int y, int w, int h);
    /// Of the cell whose bottom left point is (j, i); zeros outside the grid.
    TypeData GetTypeHashFromGrid(int j, int i) const;
    void DrawAtMouse(std::uint8_t type);
    /// White for a type without a colour.
    Color GetColor(std::uint8_t type) const { return type < typeColors.size() ? typeColors[type] : Color::White(); }

    /// A sphere at each point, in the colour of its type.
    void DrawGuides(DebugLines& lines) const;

private:
    void OnStarted() override;
    void OnUpdate() override;
    void RefreshPart(int j, int i);
    std::int64_t IndexOf(int x, int y) const { return x + std::int64_t{y} * countX; }

    std::vector<Point> points;
    int countX = 0;
    int countY = 0;
    float cellSize = 1;
    std::vector<Color> typeColors;
    /// Used as they are.
    std::vector<Template<OldPart>> parts1;
    /// Used in all four orientations.
    std::vector<Template<OldPart>> parts4;
    SCENE_MEMBERS(GridTest, Component, points, countX, countY, cellSize, typeColors, parts1, parts4)

    std::map<TypeData, std::vector<PartEntry>> parts;
    std::map<std::int64_t, Ref<SceneObject>> activeParts;
};

} // namespace tolvaris
