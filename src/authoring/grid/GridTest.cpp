/*
 * Lets a user paint point types with keys and mouse, and covers the cells between the points with
 * matching parts. At the start every part is listed under its four corner types, once for each
 * allowed rotation. Refreshing a cell reads its corners, looks up that list and spawns a random
 * entry in place of the old part. Painting changes the point nearest to the mouse and refreshes
 * the cells around it.
 */
#include "authoring/grid/GridTest.h"

#include "authoring/grid/OldPart.h"
#include "authoring/helpers/FreshRandom.h"
#include "authoring/helpers/InspectTemplate.h"
#include "core/Arithmetic.h"
#include "core/Log.h"
#include "engine/platform/Platform.h"
#include "engine/render/Camera.h"
#include "engine/render/DebugLines.h"

namespace tolvaris {

void GridTest::TypeData::Rotate(int r) {
    // Whole turns drop out, so 5 turns once; a negative number does not turn at all.
    for (int turn = 0; turn < r % 4; ++turn)
        RotateCCW();
}

std::string GridTest::TypeData::ToString() const {
    return fmt::format("{} {} {} {}", tl, tr, bl, br);
}

void GridTest::FillParts() {
    for (const Template<OldPart>& part : parts1)
        AddPart(part, 0);
    // A part with four equal corners lands in the same list four times, and so is picked more
    // often than one from parts1.
    for (const Template<OldPart>& part : parts4)
        for (int rotation = 0; rotation < 4; ++rotation)
            AddPart(part, rotation);
}

void GridTest::AddPart(const Template<OldPart>& part, int rotation) {
    TypeData type = InspectTemplate(Scenes(), part, &OldPart::GetTypeData);
    // The corners must turn the same way as the spawned object, which RefreshPart turns by -90
    // degrees for each rotation.
    type.Rotate(rotation);
    parts[type].push_back({type, part, rotation});
}

void GridTest::RefreshParts(int x, int y, int w, int h) {
    const Vec2i counts = glm::max(Vec2i(countX, countY), 0);
    // The start is clamped before the size is added, so a start of -1 with a size of 3 covers 0 to
    // 2 on a large enough grid. Limiting the size to what is left keeps the sum from overflowing.
    const Vec2i first = glm::clamp(Vec2i(x, y), Vec2i(0), counts);
    const Vec2i end = first + glm::clamp(Vec2i(w, h), Vec2i(0), counts - first);
    for (int i = first.y; i < end.y; ++i)
        for (int j = first.x; j < end.x; ++j)
            RefreshPart(j, i);
}

void GridTest::RefreshPart(int j, int i) {
    const TypeData type = GetTypeHashFromGrid(j, i);
    Log::Info("{},{} => {}", j, i, type.ToString());
    // The old part goes before the lookup, so a cell that no part fits ends up empty.
    if (const auto old = activeParts.extract(IndexOf(j, i)))
        old.mapped()->Destroy();
    const auto fitting = parts.find(type);
    if (fitting == parts.end())
        return;

    const PartEntry& entry = At(fitting->second, FreshRandom().Next(static_cast<int>(fitting->second.size())));
    const Ref<OldPart> part = Instantiate(entry.prefab, &Object());
    Log::Info("Spawn: {},{} => {}", j, i, entry.rotation);
    // The half puts the part at the middle of its cell: with a cell size of 2, cell (2, 3) is
    // centred on (5, 0, 7).
    part->Object().SetPosition(Vec3(j + 0.5f, 0, i + 0.5f) * cellSize);
    part->Object().SetEulerAngles({0, -90.0f * entry.rotation, 0});
    part->rotation = entry.rotation;
    activeParts[IndexOf(j, i)] = &part->Object();
}

GridTest::TypeData GridTest::GetTypeHashFromGrid(int j, int i) const {
    // A cell needs a further point to its right and one above, so 10 points make 9 cells. The last
    // column and row get the default type.
    if (j < 0 || i < 0 || j >= countX - 1 || i >= countY - 1)
        return {};
    const auto typeAt = [&](int x, int y) { return At(points, IndexOf(x, y)).type; };
    return {.tl = typeAt(j, i + 1), .tr = typeAt(j + 1, i + 1), .bl = typeAt(j, i), .br = typeAt(j + 1, i)};
}

void GridTest::DrawAtMouse(std::uint8_t type) {
    const Camera* const camera = Camera::Main(Scenes());
    if (!camera || cellSize == 0)
        return;
    const Ray ray = camera->ScreenPointToRay(GetPlatform().GetInput().MousePosition());
    // A level ray has no single crossing with the ground, and the division below would be by zero.
    if (ray.direction.y == 0)
        return;
    // Adding a half before the cast rounds to the nearest point: 2.7 becomes 3.2 and then 3.
    const Vec3 nearest = ray.PointAt(-ray.origin.y / ray.direction.y) / cellSize + 0.5f;
    const int x = SaturateCast<int>(nearest.x);
    const int y = SaturateCast<int>(nearest.z);
    if (x < 0 || y < 0 || x >= countX || y >= countY)
        return;
    At(points, IndexOf(x, y)).type = type;
    // The point is a corner of the cells from x - 1 to x and y - 1 to y, all of which lie in this
    // block.
    RefreshParts(x - 1, y - 1, 3, 3);
}

void GridTest::DrawGuides(DebugLines& lines) const {
    for (const Point& point : points)
        lines.AddSphere(point.GetPosition(cellSize), 0.1f * cellSize, GetColor(point.type));
}

void GridTest::OnStarted() {
    FillParts();
    std::size_t combinations = 0;
    for (const auto& [type, entries] : parts)
        combinations += entries.size();
    Log::Info("Part combinations: {}", combinations);

    // The index just past the last row is the number of points that the grid needs.
    if (std::ssize(points) != IndexOf(0, countY))
        Reset();
    // Whatever types the points held, painting starts from an even ground of type 1.
    for (Point& point : points)
        point.type = 1;
    RefreshParts(0, 0, countX, countY);
}

void GridTest::OnUpdate() {
    const Input& input = GetPlatform().GetInput();
    // Keys act for as long as they are held, so the parts near the mouse are picked anew on each
    // update. The last call wins: with both mouse buttons down the point ends as type 1.
    for (std::uint8_t digit = 0; digit < 10; ++digit)
        if (input.IsHeld(static_cast<Key>('0' + digit)))
            DrawAtMouse(digit);
    if (input.IsHeld(MouseButton::Left) || input.WasPressed(Key::Space))
        DrawAtMouse(2);
    if (input.IsHeld(MouseButton::Right))
        DrawAtMouse(1);
}

} // namespace tolvaris
