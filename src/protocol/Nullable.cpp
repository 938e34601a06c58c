/*
 * Keeps the throw, and core/Errors.h with it, outside Nullable's template.
 */
#include "protocol/Nullable.h"

#include "core/Errors.h"

namespace tolvaris {

void ThrowAbsentValue() {
    throw ArgumentError("A record or list that is needed is absent from the message.");
}

} // namespace tolvaris
