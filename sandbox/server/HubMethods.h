#pragma once

#include "json/JsonView.h"
#include "sandbox/Realm.h"

namespace tolvaris::sandbox {

/// Who is at the other end of a connection.
struct Caller {
    std::int64_t userId = 0;
    /// The last of the user's heroes that a call was about, or 0. It decides which pushes the connection hears.
    std::int64_t heroId = 0;
};

/// Joins the hub's method names and JSON to the rules.
class HubMethods {
public:
    explicit HubMethods(Realm& realm);

    /// Carries a call out, as one transaction, and gives the JSON of its `Response`. Throws for an unknown method
    /// or for arguments that do not fit it.
    std::string Call(Caller& caller, std::string_view method, JsonView arguments) const;

    /// The JSON of a `Response` that failed.
    static std::string Failure(int code, std::string_view message);
    /// The hub message of a push, without its separator.
    static std::string Encode(const Push& push);

    using Table = std::map<std::string_view, std::function<std::string(Caller&, JsonView)>>;

private:
    Table methods;
};

} // namespace tolvaris::sandbox
