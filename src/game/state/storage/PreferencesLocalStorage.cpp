/*
 * Forwards to the preferences and puts the prefix before the key in both `Save` and `Get`, so
 * `volume` is stored and found as `Store_volume`.
 */
#include "game/state/storage/PreferencesLocalStorage.h"

#include "engine/platform/Preferences.h"

namespace tolvaris {

void PreferencesLocalStorage::Save(std::string_view key, std::string_view value) {
    preferences.SetString(std::string(prefix).append(key), value);
}

std::string PreferencesLocalStorage::Get(std::string_view key) const {
    return preferences.GetString(std::string(prefix).append(key));
}

void PreferencesLocalStorage::ForceSave() {
    preferences.Save();
}

} // namespace tolvaris
