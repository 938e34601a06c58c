#pragma once

#include "domain/provider/BlueprintProvider.h"

#include <unordered_map>

// The indices behind `BlueprintProvider`. Each is built once from a category's list and never changes.

namespace tolvaris {

/// What a miss gives. Records are immutable, so one serves every miss.
template <class T>
const BlueprintPtr<T>& DefaultBlueprint() {
    static const BlueprintPtr<T> record = std::make_shared<const T>();
    return record;
}

[[noreturn]] void ThrowDuplicateKey(std::string_view typeName, std::int64_t id);

/// Finds the one record with a pair of keys, a kind and a number.
template <class T, class Kind>
class BlueprintLookupByKey {
public:
    BlueprintLookupByKey() = default;
    BlueprintLookupByKey(const BlueprintList<T>& list, Kind T::* kind, int T::* number) {
        for (const auto& record : list)
            if (!records.emplace(Key(*record.*kind, *record.*number), record).second)
                ThrowDuplicateKey(BlueprintTraits<T>::typeName, record->id);
    }

    const BlueprintPtr<T>& Get(Kind kind, int number) const {
        const auto found = records.find(Key(kind, number));
        return found == records.end() ? DefaultBlueprint<T>() : found->second;
    }

private:
    static std::uint64_t Key(Kind kind, int number) {
        return std::uint64_t{static_cast<std::uint32_t>(kind)} << 32 | static_cast<std::uint32_t>(number);
    }

    std::unordered_map<std::uint64_t, BlueprintPtr<T>> records;
};

/// Finds all records with a key, in the order they arrived.
template <class T, class Key>
class BlueprintLookupListByKey {
public:
    BlueprintLookupListByKey() = default;
    BlueprintLookupListByKey(const BlueprintList<T>& list, Key T::* key) {
        for (const auto& record : list)
            lists[*record.*key].push_back(record);
    }

    BlueprintList<T> Get(Key key) const {
        const auto found = lists.find(key);
        return found == lists.end() ? BlueprintList<T>{} : found->second;
    }

private:
    std::unordered_map<Key, BlueprintList<T>> lists;
};

} // namespace tolvaris
