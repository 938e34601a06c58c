/*
 * Splits an address into its parts and joins them again, with Boost.URL doing the parsing. Parse
 * and ParseTarget both go through PathAndQuery, which rejects malformed text before any part is
 * read. Path and query stay percent-encoded, so Target and ToString can join them as they are, and
 * Parameter decodes on demand.
 */
#include "net/Url.h"

#include "net/Http.h"

#include <boost/url/encode.hpp>
#include <boost/url/parse.hpp>
#include <boost/url/parse_query.hpp>
#include <boost/url/rfc/unreserved_chars.hpp>
#include <boost/url/url_view.hpp>

namespace tolvaris {
namespace {

namespace urls = boost::urls;

std::string_view SchemeName(urls::scheme scheme) {
    switch (scheme) {
    case urls::scheme::http: return "http";
    case urls::scheme::https: return "https";
    case urls::scheme::ws: return "ws";
    case urls::scheme::wss: return "wss";
    default: throw NetworkError("The address's scheme is not http, https, ws or wss.");
    }
}

Url PathAndQuery(const urls::result<urls::url_view>& parsed) {
    if (!parsed)
        throw NetworkError("The address is malformed.");
    Url url;
    if (!parsed->encoded_path().empty())
        url.path = std::string(parsed->encoded_path());
    url.query = std::string(parsed->encoded_query());
    return url;
}

} // namespace

Url Url::Parse(std::string_view text) {
    const auto parsed = urls::parse_absolute_uri(text);
    Url url = PathAndQuery(parsed);
    url.scheme = SchemeName(parsed->scheme_id());
    url.host = std::string(parsed->encoded_host_address());
    url.port = std::string(parsed->port());
    if (url.host.empty())
        throw NetworkError("The address names no host.");
    return url;
}

Url Url::ParseTarget(std::string_view text) {
    return text.starts_with('/') ? PathAndQuery(urls::parse_origin_form(text)) : Parse(text);
}

std::string Url::Authority() const {
    // A colon in the host means IPv6, whose brackets Parse took off: "::1" with port 8443 becomes
    // "[::1]:8443".
    const std::string name = host.find(':') == std::string::npos ? host : "[" + host + "]";
    return port.empty() ? name : name + ":" + port;
}

std::string Url::Target() const {
    return query.empty() ? path : path + "?" + query;
}

std::string Url::ToString() const {
    return query.empty() ? Redacted() : Redacted() + "?" + query;
}

std::string Url::Redacted() const {
    return scheme.empty() ? path : scheme + "://" + Authority() + path;
}

std::optional<std::string> Url::Parameter(std::string_view name) const {
    const auto parameters = urls::parse_query(query);
    if (!parameters)
        return std::nullopt;
    const auto found = parameters->find(name);
    return found == parameters->end() ? std::nullopt : std::optional((*found).value.decode());
}

void Url::AddParameter(std::string_view name, std::string_view value) {
    if (!query.empty())
        query += '&';
    // The name goes in as it is, so it must need no encoding. Adding "q" with the value "a b" to
    // "v=1" gives "v=1&q=a%20b".
    query += name;
    query += '=';
    query += urls::encode(value, urls::unreserved_chars);
}

} // namespace tolvaris
