#pragma once

#include "domain/provider/BlueprintProvider.h"

#include <string>

namespace tolvaris {

enum class ValidationIssueSeverity : std::int32_t { None, Warning, Error };
BOOST_DESCRIBE_ENUM(ValidationIssueSeverity, None, Warning, Error)

/// One finding about one record.
struct BlueprintValidationLogEntry {
    std::string message;
    std::int64_t blueprintId = 0;
    std::string blueprintType;
    ValidationIssueSeverity severity = ValidationIssueSeverity::None;
};

/// The checks that records run in `Validate`, and their findings. A failed check logs an error and never stops the run.
/// `expression` names the checked member in the message.
class BlueprintValidationContext {
public:
    /// Fails as `BlueprintProvider::UpdateAll` does.
    explicit BlueprintValidationContext(BlueprintCollection collection) : provider(std::move(collection)) {}

    const IBlueprintProvider& GetBlueprintProvider() const { return provider; }
    const std::vector<BlueprintValidationLogEntry>& Logs() const { return logs; }

    template <class T>
    const BlueprintList<T>& GetCollection() const {
        return provider.Blueprints().ListOf<T>();
    }

    template <class T>
    void LogError(const T& source, std::string_view message) {
        Add(ValidationIssueSeverity::Error, BlueprintTraits<T>::typeName, source.id, message);
    }

    template <class T>
    void LogWarning(const T& source, std::string_view message) {
        Add(ValidationIssueSeverity::Warning, BlueprintTraits<T>::typeName, source.id, message);
    }

    /// A reference of 0 means none, and passes.
    template <class TSource, class TTarget>
    void EnsureReferenceExists(const TSource& source, Id<TTarget> target, std::string_view expression = {}) {
        if (target != 0 && provider.Get(target)->id == 0) {
            LogError(source, fmt::format("{} cannot find reference to {} ({})", expression,
                                         BlueprintTraits<TTarget>::typeName, target.value));
        }
    }

    /// In a list, an entry of 0 is an error too.
    template <class TSource, class TTarget>
    void EnsureAllReferencesExists(const TSource& source, const std::vector<Id<TTarget>>& targets,
                                   std::string_view expression = {}) {
        for (std::size_t i = 0; i < targets.size(); ++i) {
            if (provider.Get(targets[i])->id == 0) {
                LogError(source, fmt::format("{} [{}] cannot find reference to {} ({})", expression, i,
                                             BlueprintTraits<TTarget>::typeName, targets[i].value));
            }
        }
    }

    /// No record of the category but `source` itself, the same object, may satisfy `collides`.
    template <class TSource, class Predicate>
    void EnsureUnique(const TSource& source, Predicate collides, std::string_view expression = {}) {
        std::vector<std::int64_t> others;
        for (const auto& other : GetCollection<TSource>())
            if (other.get() != &source && collides(*other))
                others.push_back(other->id);
        if (!others.empty()) {
            LogError(source, fmt::format("failed unique constraint for '{}'. Other ids: {}", expression,
                                         fmt::join(others, ", ")));
        }
    }

    template <class TSource>
    void Ensure(const TSource& source, bool result, std::string_view details = {}, std::string_view expression = {}) {
        if (!result)
            LogError(source, fmt::format("failed '{}'. {}", expression, details));
    }

private:
    void Add(ValidationIssueSeverity severity, std::string_view typeName, std::int64_t id, std::string_view message);

    BlueprintProvider provider;
    std::vector<BlueprintValidationLogEntry> logs;
};

/// Validates every record of a collection, in collection order.
std::vector<BlueprintValidationLogEntry> ValidateBlueprints(const BlueprintCollection& collection);

} // namespace tolvaris
