#pragma once

#include "core/Subscription.h"

#include <fmt/core.h>

#include <exception>
#include <string>

namespace tolvaris {

enum class LogLevel { Info, Warning, Error, Exception };

struct LogEntry {
    LogLevel level = LogLevel::Info;
    std::string message;
    /// Where an exception was caught, when that is known.
    std::string stackTrace;
};

/// The process's log. Any thread may write to it.
namespace Log {

void Write(const LogEntry& entry);

template <class... Args>
void Info(fmt::format_string<Args...> format, Args&&... args) {
    Write({LogLevel::Info, fmt::format(format, std::forward<Args>(args)...)});
}

template <class... Args>
void Warning(fmt::format_string<Args...> format, Args&&... args) {
    Write({LogLevel::Warning, fmt::format(format, std::forward<Args>(args)...)});
}

template <class... Args>
void Error(fmt::format_string<Args...> format, Args&&... args) {
    Write({LogLevel::Error, fmt::format(format, std::forward<Args>(args)...)});
}

/// Writes "<type>: <message>"; by default of the exception being handled.
void Exception(const std::exception_ptr& error = std::current_exception(), std::string stackTrace = {});

/// Calls `listener` for each entry, on the thread that wrote it and never on two threads at once. A listener may log:
/// the other listeners hear that entry, but it does not hear itself.
Subscription Listen(std::function<void(const LogEntry&)> listener);

/// Prints each entry to standard error while the subscription lasts.
Subscription PrintToConsole();

} // namespace Log
} // namespace tolvaris
