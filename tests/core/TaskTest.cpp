/*
 * Tests coroutine tasks together with the scheduler that drives their waits. Tasks completed by
 * hand through a CompletionSource resume their waiters inside the completing call; delays, frame
 * waits and actions posted from other threads move on when the scheduler ticks. Most tests write
 * short words to a shared trail, whose order shows when each flow resumed, unwound or was
 * destroyed.
 */
#include "core/Task.h"

#include "core/Log.h"
#include "core/Scheduler.h"
#include "core/ScopeGuard.h"
#include "core/Waits.h"

#include <gmock/gmock.h>

#include <thread>

namespace tolvaris {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using Trail = std::vector<std::string>;

class Tasks : public testing::Test {
protected:
    // The arguments are taken by value because the coroutine outlives the call that starts it. If
    // the awaited task fails or is canceled, the await throws and the text is not noted.
    Task<> Note(Task<> task, std::string text) {
        co_await task;
        trail.push_back(text);
    }

    // Declared before the scheduler, so it is destroyed after it.
    Trail trail;
    Scheduler scheduler{DateTime::FromCivil(2025, 1, 1)};
};

class Owner : public virtual RefCounted {
public:
    // Run starts inside the constructor, after the trail member is set, and suspends at the gate
    // with a pointer to this object.
    Owner(Trail* trail, Task<> gate) : trail(trail) { Ignore(Run(gate)); }
    ~Owner() override { trail->push_back("destroyed"); }

private:
    Task<> Run(Task<> gate) {
        // Runs whether the flow finishes or is destroyed while suspended, so "left" without
        // "resumed" means it was unwound.
        const ScopeGuard guard([this] { trail->push_back("left"); });
        co_await gate;
        trail->push_back("resumed");
    }

    Trail* trail;
};

Task<int> PlusOne(Task<int> task) {
    co_return co_await task + 1;
}

Task<> Relay(Task<> from, CompletionSource<> to) {
    co_await from;
    to.TrySetResult();
}

Task<> FailAfter(Task<> gate) {
    co_await gate;
    throw ArgumentError("broken");
}

TEST_F(Tasks, WaitersResumeInOrderInsideTheCompletingCall) {
    const CompletionSource<> source;
    // The outer Note waits on the inner one, so it resumes before the second direct waiter does.
    Ignore(Note(Note(source.GetTask(), "first"), "after first"));
    Ignore(Note(source.GetTask(), "second"));
    EXPECT_TRUE(source.TrySetResult());
    EXPECT_THAT(trail, ElementsAre("first", "after first", "second"));
    EXPECT_FALSE(source.TrySetCanceled());
    EXPECT_FALSE(source.GetTask().IsFaulted());
}

TEST_F(Tasks, FlowStartedByAConstructorOutlivesTheLastOutsideReference) {
    const CompletionSource<> gate;
    // The only outside reference is a temporary that dies with this statement. From here on the
    // suspended flow alone keeps the owner alive.
    const WeakRef<Owner> weak = MakeRef<Owner>(&trail, gate.GetTask());
    EXPECT_TRUE(weak.Lock());
    gate.TrySetResult();
    EXPECT_THAT(trail, ElementsAre("resumed", "left", "destroyed"));
    EXPECT_FALSE(weak.Lock());
}

TEST_F(Tasks, EndingFlowsUnwindsThemWithoutResuming) {
    const CompletionSource<> gate;
    MakeRef<Owner>(&trail, gate.GetTask());
    MakeRef<Owner>(&trail, Delay(5));
    scheduler.EndFlows();
    // Completing the gate now must not touch the flow that was waiting on it.
    gate.TrySetResult();
    EXPECT_THAT(trail, ElementsAre("left", "destroyed", "left", "destroyed"));
}

TEST_F(Tasks, LongChainsDoNotOverflowTheStack) {
    constexpr int links = 100'000;
    const CompletionSource<int> number;
    Task<int> sum = number.GetTask();
    const CompletionSource<> first;
    CompletionSource<> last = first;
    // Builds two chains: one passes a value up through returning coroutines, the other has each
    // resumed coroutine complete the next source. If every link ran inside the call of the one
    // before, 100,000 of them would exhaust the stack.
    for (int i = 0; i < links; ++i) {
        sum = PlusOne(sum);
        const CompletionSource<> previous = std::exchange(last, {});
        Ignore(Relay(previous.GetTask(), last));
    }
    number.TrySetResult(0);
    first.TrySetResult();
    EXPECT_EQ(sum.Result(), links);
    EXPECT_TRUE(last.IsCompleted());
}

TEST_F(Tasks, IgnoreLogsFailuresAndCancellationsOnly) {
    std::vector<LogEntry> log;
    const Subscription listening = Log::Listen([&](const LogEntry& entry) { log.push_back(entry); });
    // A default task counts as completed, so this runs to its end at once.
    Ignore(Note({}, "fine"));
    EXPECT_TRUE(log.empty());

    Ignore(Note(FailAfter({}), "unreached"));
    // One failure writes two entries: a message naming the coroutines it passed through, then one
    // at exception level.
    ASSERT_EQ(log.size(), 2u);
    EXPECT_THAT(log[0].message, testing::StartsWith("Unhandled ignored task exception: broken "));
    EXPECT_THAT(log[0].message, testing::AllOf(HasSubstr("FailAfter"), HasSubstr("Note")));
    EXPECT_EQ(log[1].level, LogLevel::Exception);

    const CancellationSource cancellation;
    Ignore(Delay(9, cancellation.Token()));
    cancellation.Cancel();
    scheduler.Tick(0.1);
    ASSERT_EQ(log.size(), 4u);
    EXPECT_THAT(log[2].message, HasSubstr("canceled"));
}

TEST_F(Tasks, WhenAllOutwaitsAFailureAndWhenAnyNamesTheFirst) {
    // The failure comes in the first frame, but the combined task waits for the second before it
    // reports it.
    const Task<> all = WhenAll(FailAfter(NextFrame()), DelayFrames(2), FromResult(3));
    const Task<int> any = WhenAny(DelayFrames(2), NextFrame());
    scheduler.Tick(0.1);
    EXPECT_FALSE(all.IsCompleted());
    // The result is the zero-based position of the task that finished first.
    EXPECT_EQ(any.Result(), 1);
    scheduler.Tick(0.1);
    EXPECT_THROW(all.Result(), ArgumentError);
}

TEST_F(Tasks, WaitsFollowTheirClocksAndResumeInTheOrderTheyBegan) {
    // Each real 0.1 s counts as 0.2 s of game time. After two ticks the game delay of 0.4 s is
    // over, while the unscaled one needs 0.4 s of real time.
    scheduler.SetTimeScale(2);
    Ignore(Note(DelayUnscaled(0.4), "real"));
    Ignore(Note(Delay(0.4), "game"));
    Ignore(Note(DelayFrames(2), "frames"));
    // Began last, so it is checked after "game" has been noted and passes in the same frame.
    Ignore(Note(WaitUntil([&] { return !trail.empty(); }), "condition"));
    scheduler.Tick(0.1);
    EXPECT_TRUE(trail.empty());
    scheduler.Tick(0.1);
    EXPECT_THAT(trail, ElementsAre("game", "frames", "condition"));
    scheduler.Tick(0.2);
    EXPECT_EQ(trail.back(), "real");
    EXPECT_EQ(UtcNow().ToString(), "2025-01-01T00:00:00.4Z");
}

TEST_F(Tasks, ActionsFromOtherThreadsRunInTheNextFrame) {
    // The join makes sure this action is queued first, yet it runs second: only a dispatch from
    // the main thread runs at once.
    std::thread([queue = scheduler.MainThread(), this] {
        queue.Dispatch([this] { trail.push_back("posted"); });
    }).join();
    scheduler.MainThread().Dispatch([this] { trail.push_back("at once"); });
    scheduler.Tick(0.1);
    EXPECT_THAT(trail, ElementsAre("at once", "posted"));
}

} // namespace
} // namespace tolvaris
