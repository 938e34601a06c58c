#pragma once

#include "authoring/grid/GridTest.h"
#include "engine/ui/Label.h"

namespace tolvaris {

/// One cell's worth of scenery for a `GridTest`. It writes its types into its first label, which it switches off.
class OldPart final : public Component {
public:
    std::uint8_t typeTopLeft = 0;
    std::uint8_t typeTopRight = 0;
    std::uint8_t typeBottomLeft = 0;
    std::uint8_t typeBottomRight = 0;
    int rotation = 0;

    GridTest::TypeData GetTypeData() const { return {typeTopLeft, typeTopRight, typeBottomLeft, typeBottomRight}; }
    /// The types clockwise from the top left, a byte each, widened with their sign.
    std::uint64_t TypeHash() const;

private:
    void OnCreated() override;
    void OnUpdate() override;

    Ref<Label> debugLabel;

    SCENE_MEMBERS(OldPart, Component, typeTopLeft, typeTopRight, typeBottomLeft, typeBottomRight, rotation)
};

} // namespace tolvaris
