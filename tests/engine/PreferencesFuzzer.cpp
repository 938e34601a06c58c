// Whatever the preferences file holds at start. A damaged file is set aside and the store starts empty; whatever
// is loaded is saved so that it loads again the same.

#include "core/Files.h"
#include "engine/platform/Preferences.h"
#include "tests/fuzzing/FuzzInput.h"

#include <fstream>

using namespace tolvaris;
using fuzzing::Require;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string path = (fuzzing::EmptyFolder() / "preferences").string();
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));

    // A key and a value that need escaping.
    const std::string key = "Fuzz\tkey%09\n";
    const std::string value = "50%0A off\none\t\\";
    Preferences loaded(path);
    loaded.SetString(key, value);
    loaded.Save();
    const std::string saved = ReadFile(path);

    Preferences again(path);
    Require(FileExists(path) && again.GetString(key) == value);
    again.SetString(key, "");
    again.SetString(key, value);
    again.Save();
    Require(ReadFile(path) == saved);
    return 0;
}
