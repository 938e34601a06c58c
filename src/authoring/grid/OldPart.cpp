/*
 * Packs a part's corner types into one number and shows them in its first child label, which
 * creation switches off while updates go on writing to it.
 */
#include "authoring/grid/OldPart.h"

#include <fmt/format.h>

namespace tolvaris {

std::uint64_t OldPart::TypeHash() const {
    // A top left type of 128 or more makes this negative.
    const std::int32_t packed = typeTopLeft << 24 | typeTopRight << 16 | typeBottomRight << 8 | typeBottomLeft;
    return static_cast<std::uint64_t>(std::int64_t{packed});
}

void OldPart::OnCreated() {
    debugLabel = Object().GetComponentInChildren<Label>();
    if (debugLabel)
        debugLabel->SetEnabled(false);
}

void OldPart::OnUpdate() {
    if (!debugLabel)
        debugLabel = Object().GetComponentInChildren<Label>();
    if (debugLabel)
        debugLabel->SetText(
            fmt::format("{} {}\n{} {}\n{}", typeTopLeft, typeTopRight, typeBottomLeft, typeBottomRight, rotation));
}

} // namespace tolvaris
