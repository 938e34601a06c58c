#pragma once

// Teaches `Json::Read` and `Json::Write` every wire record and `Response`. It is slow to compile: include it from the
// few source files that touch JSON, never from a header that others include.

#include "json/Json.h"
#include "protocol/Response.h"
#include "protocol/json/BlueprintMembers.h"
#include "protocol/json/IdJson.h"
#include "protocol/json/PlayerRecordMembers.h"

namespace tolvaris {

BOOST_DESCRIBE_STRUCT(Status, (), (code, message, details))

template <class T>
struct JsonCodec<Nullable<T>> : OptionalJsonCodec<Nullable<T>> {};

/// A missing or null `status` is success. Null in place of the whole envelope is an error.
template <class T>
struct JsonCodec<Response<T>> {
    static void Read(JsonView json, Response<T>& response) { ReadJsonRecord(json, Fields(), &response); }

    static void Write(JsonWriter& writer, const Response<T>& response) {
        WriteJsonRecord(writer, Fields(), &response, false);
    }

private:
    static void ReadStatus(JsonView json, void* response) {
        static_cast<Response<T>*>(response)->status = Json::Read<Nullable<Status>>(json).value_or({});
    }

    static std::span<const JsonField> Fields() {
        constexpr JsonField status{"status", &ReadStatus, &detail::WriteMember<Response<T>, &Response<T>::status>};
        if constexpr (std::is_void_v<T>) {
            static constexpr JsonField fields[] = {status};
            return fields;
        } else {
            static constexpr JsonField fields[] = {status, JsonFieldOf<Response<T>, &Response<T>::result>("result")};
            return fields;
        }
    }
};

} // namespace tolvaris
