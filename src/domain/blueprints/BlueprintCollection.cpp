/*
 * Sorts the list of each category by numeric identifier, which needs the complete record types
 * because the key is read from the record.
 */
#include "domain/blueprints/BlueprintCollection.h"

#include "domain/Blueprints.h"

#include <algorithm>

namespace tolvaris {

void BlueprintCollection::Sort() {
    ForEachCategory([this]<class T>() {
        // The sort is not stable, so records with equal identifiers may end up in either order.
        std::ranges::sort(ListOf<T>(), {}, [](const BlueprintPtr<T>& record) { return record->id.value; });
    });
}

} // namespace tolvaris
