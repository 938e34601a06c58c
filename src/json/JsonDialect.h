#pragma once

namespace tolvaris {

/// How a record's member names are written. Reading ignores letter case, so it serves both.
enum class JsonDialect {
    /// `HeroClass`: files on the device, the login call and the plain HTTP endpoints.
    Declared,
    /// `heroClass`: everything that travels over the hub.
    Hub
};

/// Arrays and objects nest at most this deep, read or written.
inline constexpr int maxJsonDepth = 64;

} // namespace tolvaris
