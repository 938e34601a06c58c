#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace tolvaris {

/// An http, https, ws or wss address, or the path and query that a server is asked for.
struct Url {
    /// Lower case; empty when there is only a path.
    std::string scheme;
    /// An IPv6 address comes without its brackets.
    std::string host;
    /// Empty for the scheme's own.
    std::string port;
    /// Percent-encoded, as is the query; never empty.
    std::string path = "/";
    std::string query;

    /// Throws `NetworkError`, without repeating the text, for anything but a well-formed absolute address.
    /// Blanks and control characters are malformed.
    static Url Parse(std::string_view text);
    /// As `Parse`, but also takes a text that begins with its path.
    static Url ParseTarget(std::string_view text);

    bool IsSecure() const { return scheme == "https" || scheme == "wss"; }
    /// Host and port as the Host header has them.
    std::string Authority() const;
    /// Path and query as the request line has them.
    std::string Target() const;
    std::string ToString() const;
    /// The address without its query: the only form that may reach a log or an error text.
    std::string Redacted() const;

    /// The decoded value of the first parameter of that name.
    std::optional<std::string> Parameter(std::string_view name) const;
    /// Appends a parameter, encoding its value.
    void AddParameter(std::string_view name, std::string_view value);
};

} // namespace tolvaris
