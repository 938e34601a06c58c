#pragma once

#include "json/IJsonSerializer.h"

namespace tolvaris {

/// Writes members under their declared names, and reads them in any letter case.
class DefaultJsonSerializer final : public IJsonSerializer {
private:
    std::string WriteText(const std::function<void(JsonWriter&)>& write) const override {
        JsonWriter writer(JsonDialect::Declared);
        write(writer);
        return writer.Take();
    }

    void ReadText(std::string_view json, const std::function<void(JsonView)>& read) const override {
        JsonDocument document;
        read(document.ParseInPlace(json));
    }
};

} // namespace tolvaris
