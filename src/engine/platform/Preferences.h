#pragma once

#include <map>
#include <string>
#include <string_view>
#include <variant>

namespace tolvaris {

/// Small values kept between runs, in a file that only the user can read.
class Preferences {
public:
    /// A store that lives in memory only.
    Preferences() = default;
    /// Loads `filePath` if it exists. A damaged file is set aside and logged, and the store starts empty.
    explicit Preferences(std::string filePath);

    bool HasKey(std::string_view key) const { return values.contains(key); }
    /// The getters answer `fallback` for a missing key and for a value of another type.
    int GetInt(std::string_view key, int fallback = 0) const;
    float GetFloat(std::string_view key, float fallback = 0) const;
    std::string GetString(std::string_view key, std::string_view fallback = {}) const;

    void SetInt(std::string_view key, int value) { Set(key, value); }
    void SetFloat(std::string_view key, float value) { Set(key, value); }
    void SetString(std::string_view key, std::string_view value) { Set(key, std::string(value)); }
    void DeleteKey(std::string_view key);
    void DeleteAll();

    /// Writes the file if anything changed. A failure is logged, answers false, and the next call tries again.
    bool Save();

private:
    using Value = std::variant<int, float, std::string>;

    template <class T>
    const T* Find(std::string_view key) const;
    void Set(std::string_view key, Value value);
    void Load();
    void Parse(std::string_view text);
    std::string Serialize() const;

    std::string path;
    std::map<std::string, Value, std::less<>> values;
    bool changed = false;
};

} // namespace tolvaris
