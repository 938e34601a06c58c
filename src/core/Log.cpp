#include "core/Log.h"

#include "core/Errors.h"
#include "core/ScopeGuard.h"

#include <boost/core/demangle.hpp>
#include <cxxabi.h>

#include <cstdio>
#include <memory>
#include <mutex>

namespace tolvaris::Log {
namespace {

struct Listener {
    std::function<void(const LogEntry&)> callback;
    bool attached = true;
    bool running = false;
};

struct Listeners {
    std::recursive_mutex mutex;
    std::vector<std::shared_ptr<Listener>> all;
};

Listeners& GetListeners() {
    static Listeners listeners;
    return listeners;
}

std::string TypeNameOf(const std::exception_ptr& error) {
    try {
        std::rethrow_exception(error);
    } catch (...) {
        return boost::core::demangle(abi::__cxa_current_exception_type()->name());
    }
}

void Print(const LogEntry& entry) {
    constexpr const char* prefixes[] = {"", "warning: ", "error: ", "exception: "};
    std::fprintf(stderr, "%s%s\n", prefixes[static_cast<int>(entry.level)], entry.message.c_str());
}

} // namespace

void Write(const LogEntry& entry) {
    Listeners& listeners = GetListeners();
    const std::scoped_lock lock(listeners.mutex);
    if (listeners.all.empty() && entry.level >= LogLevel::Error)
        Print(entry);
    for (const auto& listener : std::vector(listeners.all)) {
        if (!listener->attached || listener->running)
            continue;
        const auto running = ScopedFlag(listener->running);
        try {
            listener->callback(entry);
        } catch (...) {
            Exception();
        }
    }
}

void Exception(const std::exception_ptr& error, std::string stackTrace) {
    Write({LogLevel::Exception, TypeNameOf(error) + ": " + MessageOf(error), std::move(stackTrace)});
}

Subscription Listen(std::function<void(const LogEntry&)> callback) {
    Listeners& listeners = GetListeners();
    const auto listener = std::make_shared<Listener>(std::move(callback));
    const std::scoped_lock lock(listeners.mutex);
    listeners.all.push_back(listener);
    return Subscription([&listeners, listener] {
        const std::scoped_lock lock(listeners.mutex);
        listener->attached = false;
        std::erase(listeners.all, listener);
    });
}

Subscription PrintToConsole() {
    return Listen(Print);
}

} // namespace tolvaris::Log
