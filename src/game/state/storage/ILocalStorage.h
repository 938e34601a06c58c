#pragma once

#include <string>
#include <string_view>

namespace tolvaris {

/// Texts that session services keep on the device.
class ILocalStorage {
public:
    virtual ~ILocalStorage() = default;

    /// Not flushed to disk by this call.
    virtual void Save(std::string_view key, std::string_view value) = 0;
    /// Empty for a key never saved.
    virtual std::string Get(std::string_view key) const = 0;
    virtual void ForceSave() = 0;
};

} // namespace tolvaris
