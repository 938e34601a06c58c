#pragma once

#include "json/Json.h"

#include <functional>

namespace tolvaris {

/// Turns values into JSON text and back, outside the hub. Both operations throw `JsonError`.
class IJsonSerializer {
public:
    virtual ~IJsonSerializer() = default;

    template <class T>
    std::string Serialize(const T& value) const {
        return WriteText([&](JsonWriter& writer) { Json::Write(writer, value); });
    }

    template <class T>
    T Deserialize(std::string_view json) const {
        T value{};
        ReadText(json, [&](JsonView root) { JsonCodec<T>::Read(root, value); });
        return value;
    }

private:
    virtual std::string WriteText(const std::function<void(JsonWriter&)>& write) const = 0;
    virtual void ReadText(std::string_view json, const std::function<void(JsonView)>& read) const = 0;
};

} // namespace tolvaris
