/*
 * Combines tasks and logs the failures of those nobody awaits. The helper coroutines take their
 * tasks by value, because they may still be suspended when the caller has returned.
 */
#include "core/Task.h"

#include "core/Log.h"

#include <fmt/format.h>

namespace tolvaris {
namespace {

Task<> ReportEnd(Task<> task, int index, CompletionSource<int> winner) {
    try {
        co_await task;
        winner.TrySetResult(index);
    } catch (...) {
        winner.TrySetException(std::current_exception());
    }
}

std::string DescribeTrace(const detail::TaskState& state) {
    std::string text;
    for (const std::source_location& flow : state.trace) {
        const std::string_view file = flow.file_name();
        // Without a slash, rfind gives npos and adding 1 wraps to 0, which keeps the whole name.
        text += fmt::format("\n  at {} ({}:{})", flow.function_name(), file.substr(file.rfind('/') + 1), flow.line());
    }
    return text;
}

Task<> LogFailure(Task<> task) {
    try {
        co_await task;
    } catch (...) {
        const std::exception_ptr error = std::current_exception();
        const std::string trace = DescribeTrace(*task.State());
        Log::Error("Unhandled ignored task exception: {} {}", MessageOf(error), trace);
        Log::Exception(error, trace);
    }
}

} // namespace

Task<> WhenAll(std::vector<Task<>> tasks) {
    for (const Task<>& task : tasks) {
        try {
            co_await task;
        } catch (...) {
            // Raised below, once the rest have ended.
        }
    }
    // Going through the list again picks the error by position, not by time: if the third task
    // fails before the second, the second's is raised.
    for (const Task<>& task : tasks)
        task.Result();
}

Task<int> WhenAny(Task<> first, Task<> second) {
    // When both have already ended, the first reports first and 0 wins.
    const CompletionSource<int> winner;
    (void)ReportEnd(std::move(first), 0, winner);
    (void)ReportEnd(std::move(second), 1, winner);
    return winner.GetTask();
}

void TaskExtensions::Ignore(Task<> task) {
    if (!task.IsCompleted() || task.IsFaulted())
        (void)LogFailure(std::move(task));
}

} // namespace tolvaris
