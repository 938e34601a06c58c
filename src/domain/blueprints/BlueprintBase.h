#pragma once

#include "core/Arithmetic.h"
#include "domain/Forward.h"

#include <cstdint>

namespace tolvaris {

/// What every game-data record has. `TBlueprint` is the record type itself.
template <class TBlueprint>
struct BlueprintBase {
    Id<TBlueprint> id;
    /// The server's revision of the record; no rule interprets it.
    std::int64_t version = 0;

    /// The wrapping difference of the identifiers' low 32 bits. Not a strict order: never hand it to `std::sort`.
    int CompareTo(const BlueprintBase& other) const {
        return WrapSub(static_cast<std::int32_t>(id.value), static_cast<std::int32_t>(other.id.value));
    }

    /// Reports faults in the record's data. Records that have rules hide this with their own.
    void Validate(BlueprintValidationContext&) const {}
};

} // namespace tolvaris
