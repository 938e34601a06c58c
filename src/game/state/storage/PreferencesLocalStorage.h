#pragma once

#include "game/state/storage/ILocalStorage.h"

namespace tolvaris {

class Preferences;

/// Keeps its texts in the preferences, under a prefix that separates them from everyone else's keys.
class PreferencesLocalStorage final : public ILocalStorage {
public:
    static constexpr std::string_view prefix = "Store_";

    explicit PreferencesLocalStorage(Preferences& preferences) : preferences(preferences) {}

    void Save(std::string_view key, std::string_view value) override;
    std::string Get(std::string_view key) const override;
    void ForceSave() override;

private:
    Preferences& preferences;
};

} // namespace tolvaris
