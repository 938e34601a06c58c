/*
 * Holds a portal in two forms, a parsed record and its JSON text, and moves changes between them
 * and the object's pose. The record is parsed on first need, which also places the object, and is
 * then kept, so a text edited later counts only after ReadFromJson and is overwritten by
 * WriteToJson. SetBlueprint changes record and text but leaves the object where it is.
 */
#include "authoring/placement/PortalTag.h"

#include "engine/render/DebugLines.h"
#include "game/state/movement/DomainVector3Extensions.h"
#include "protocol/WireJson.h"

namespace tolvaris {
namespace {

/// Gives each member a line. Enough for a portal, whose values are numbers and records of numbers.
std::string Indented(std::string_view compact) {
    std::string text;
    std::size_t depth = 0;
    const auto breakLine = [&] { text.append("\n").append(2 * depth, ' '); };
    for (const char c : compact) {
        // The depth drops before the break, so a closing brace lines up with the member that
        // opened it: in {"a":{"b":1}} the inner one stands two spaces in.
        if (c == '}') {
            --depth;
            breakLine();
        }
        text += c;
        if (c == '{')
            ++depth;
        if (c == '{' || c == ',')
            breakLine();
        if (c == ':')
            text += ' ';
    }
    return text;
}

} // namespace

PortalBlueprintDto& PortalTag::Blueprint() {
    if (!blueprint)
        ReadFromJson();
    return blueprint.value();
}

void PortalTag::SetBlueprint(const PortalBlueprintDto& value) {
    blueprint = value;
    WriteToJson();
}

void PortalTag::ReadFromJson() {
    if (blueprintJson.empty())
        blueprintJson = "{}";
    blueprint = Json::Deserialize<PortalBlueprintDto>(blueprintJson);
    // The record has to be set by now, as this calls Blueprint, which would otherwise start the
    // parsing again without end.
    ApplyTransformFromBlueprint();
}

void PortalTag::WriteToJson() {
    blueprintJson = Indented(Json::Serialize(Blueprint()));
}

void PortalTag::ApplyTransformFromBlueprint() {
    PortalBlueprintDto& portal = Blueprint();
    portal.position = portal.position.value_or({0, 0, 0});
    portal.normal = portal.normal.value_or({0, 1, 0});
    portal.bounds = portal.bounds.value_or({1, 1, 1});
    Object().SetPosition(ToKorvexVector(*portal.position));
    Object().SetRotation(LookRotation(ToKorvexVector(*portal.normal)));
}

void PortalTag::ApplyEditorChangesToBlueprint() {
    // Read first: parsing the text moves the object back to where the text has it.
    const Vec3 position = Object().Position();
    const Quat rotation = Object().Rotation();
    PortalBlueprintDto& portal = Blueprint();
    Object().SetPosition(position);
    Object().SetRotation(rotation);

    portal.position = ToDto(position);
    portal.normal = ToDto(Object().Forward());
    // Rounded before writing, so record and text hold the same numbers.
    RoundFloats(portal);
    WriteToJson();
}

void PortalTag::RoundFloats(PortalBlueprintDto& portal) {
    for (Nullable<Vector3Dto>* const vector : {&portal.position, &portal.normal, &portal.bounds})
        if (*vector)
            *vector = ToDto(ToKorvexVector(ToDomainVector(ToKorvexVector(**vector)).Round()));
}

void PortalTag::DrawGuides(DebugLines& lines) {
    if (!Blueprint().bounds)
        return;
    const Vec3 size = ToKorvexVector(*Blueprint().bounds);
    const Vec3 center(0, size.y / 2, 0);
    const auto ray = [&](Vec3 from, Vec3 step) {
        lines.AddLine(Object().TransformPoint(from), Object().TransformPoint(from + step), {0, 1, 1, 1});
    };

    // Four parallel edges for each axis make the twelve of the box. It stands on the object's
    // origin: a size of (2, 3, 4) puts the starting corner at (-1, 0, -2).
    for (int axis = 0; axis < 3; ++axis) {
        Vec3 along(0), across(0), over(0);
        along[axis] = size[axis];
        across[(axis + 1) % 3] = size[(axis + 1) % 3];
        over[(axis + 2) % 3] = size[(axis + 2) % 3];
        for (const Vec3& shift : {Vec3(0), across, over, across + over})
            ray(center - size / 2.0f + shift, along);
    }

    constexpr float barbLength = 0.25f;
    ray(center, Axis::forward);
    // One pair of barbs opens forward from the tail, the other folds back from the tip.
    for (const Vec3& side : {Axis::right, -Axis::right}) {
        ray(center, Normalized(side + Axis::forward) * barbLength);
        ray(center + Axis::forward, Normalized(side - Axis::forward) * barbLength);
    }
}

} // namespace tolvaris
