#pragma once

#include "engine/scene/Component.h"
#include "protocol/records/WorldBlueprintDtos.h"

namespace tolvaris {

class DebugLines;

/// Keeps a portal's record as JSON text on the object that stands for the portal.
/// Whatever needs the record parses the text first if none is parsed yet; a malformed text is a JsonError.
class PortalTag final : public Component {
public:
    std::string blueprintJson;

    PortalBlueprintDto& Blueprint();
    /// Also writes the text.
    void SetBlueprint(const PortalBlueprintDto& value);

    /// Parses the text and places the object.
    void ReadFromJson();
    void WriteToJson();
    /// Brings the text into its usual form.
    void HEj() { WriteToJson(); }
    /// Gives the record's missing vectors their defaults and places the object.
    void ApplyTransformFromBlueprint();
    /// Takes the object's position and facing into the record and the text.
    void ApplyEditorChangesToBlueprint();
    /// To five decimals.
    static void RoundFloats(PortalBlueprintDto& portal);

    /// The trigger box, and an arrow the way it faces.
    void DrawGuides(DebugLines& lines);

private:
    std::optional<PortalBlueprintDto> blueprint;

    SCENE_MEMBERS(PortalTag, Component, blueprintJson)
};

/// Marks the parent of the portal tags.
class TagsRoot final : public Component {};

} // namespace tolvaris
