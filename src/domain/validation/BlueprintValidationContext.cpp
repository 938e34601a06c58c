/*
 * Formats findings and runs the rules of a whole collection through one context, which gathers the
 * log.
 */
#include "domain/validation/BlueprintValidationContext.h"

#include "domain/Blueprints.h"

namespace tolvaris {

void BlueprintValidationContext::Add(ValidationIssueSeverity severity, std::string_view typeName, std::int64_t id,
                                     std::string_view message) {
    logs.push_back({fmt::format("{} ({}) {}", typeName, id, message), id, std::string(typeName), severity});
}

std::vector<BlueprintValidationLogEntry> ValidateBlueprints(const BlueprintCollection& collection) {
    // `EnsureUnique` recognises the source by its address, so the context's copy of the collection
    // must point to the same records.
    BlueprintValidationContext context(collection);
    ForEachCategory([&]<class T>() {
        for (const auto& record : collection.ListOf<T>())
            record->Validate(context);
    });
    return context.Logs();
}

} // namespace tolvaris
