/*
 * Exercises the ways code is called back: events, reactive properties, observable lists,
 * cancellation tokens and log listeners. Most cases have a handler act on the very thing that is
 * calling it, by unsubscribing, raising again, destroying the sender or logging. Each test records
 * the calls it receives and compares their exact order or sum.
 */
#include "core/Event.h"

#include "core/Cancellation.h"
#include "core/Log.h"
#include "core/ObservableList.h"
#include "core/ReactiveProperty.h"

#include <gmock/gmock.h>

namespace tolvaris {
namespace {

using testing::ElementsAre;

TEST(Event, HandlersMayChangeTheSubscriptionsAndRaiseAgain) {
    Event<int> event;
    std::vector<std::string> calls;
    Subscription first, second, late;
    // The nested raise finishes before the outer one goes on, so "third 2" and "late 2" come
    // before "third 1". The outer raise then skips the second handler, disposed meanwhile, and the
    // late one, added after it began.
    first = event.Subscribe([&](int value) {
        first.Dispose();
        second.Dispose();
        late = event.Subscribe([&](int inner) { calls.push_back(fmt::format("late {}", inner)); });
        event.Raise(value + 1);
    });
    second = event.Subscribe([&] { calls.push_back("second"); });
    const Subscription third = event.Subscribe([&](int value) { calls.push_back(fmt::format("third {}", value)); });
    event.Raise(1);
    EXPECT_THAT(calls, ElementsAre("third 2", "late 2", "third 1"));
}

TEST(Event, HandlerMayDestroyTheSenderAndItsOwnObject) {
    // The listener owns both its sender and a reference to itself, so OnRaised drops the last
    // owners of everything involved in the call. Reading its members afterwards works only if the
    // raise holds the object until the handler returns.
    struct Listener : RefCounted {
        void OnRaised() {
            sender.reset();
            self = nullptr;
            *survived = subscription ? true : false;
        }

        std::unique_ptr<Event<std::string>> sender = std::make_unique<Event<std::string>>();
        Ref<Listener> self = this;
        Subscription subscription = sender->Subscribe(this, &Listener::OnRaised);
        bool* survived = nullptr;
    };
    bool survived = false;
    Listener* const listener = MakeRef<Listener>();
    listener->survived = &survived;
    std::string heard;
    // Runs after the event is gone, so the raise must keep the remaining handlers alive on its
    // own.
    const Subscription later = listener->sender->Subscribe([&](const std::string& text) { heard = text; });
    listener->sender->Raise("still here");
    EXPECT_TRUE(survived);
    EXPECT_EQ(heard, "still here");
}

TEST(ReactiveProperty, ReplaysOnSubscribeAndNotifiesOnEverySet) {
    ReactiveProperty<int> property(4);
    std::vector<int> seen;
    const Subscription subscription = property.Subscribe([&](int value) { seen.push_back(value); });
    property.Set(4);
    property.Set(5);
    EXPECT_THAT(seen, ElementsAre(4, 4, 5));
}

TEST(ObservableList, TellsSingleItemsFromRangesAndResets) {
    ObservableList<int> list;
    std::vector<std::string> seen;
    const Subscription subscription = list.collectionChanged.Subscribe([&](const ListChange<int>& change) {
        // Reads as action@index, old>new item, then old>new range sizes. A missing single item
        // prints as 0.
        seen.push_back(fmt::format("{}@{} {}>{} {}>{}", "+-=0"[static_cast<int>(change.action)], change.index,
                                   change.oldItem.value_or(0), change.newItem.value_or(0), change.oldItems.size(),
                                   change.newItems.size()));
    });
    list.Add(7);
    list.AddRange({8, 9});
    list.Replace(1, 5);
    // Leaves 7 and 5, so index 2 below is out of range and must not notify anyone.
    list.Remove(9);
    EXPECT_THROW(list.RemoveAt(2), IndexOutOfRangeError);
    list.Clear();
    EXPECT_THAT(seen, ElementsAre("+@0 0>7 0>0", "+@1 0>0 0>2", "=@1 8>5 0>0", "-@2 9>0 0>0", "0@0 0>0 2>0"));
}

TEST(Cancellation, CallbacksRunOnceAndAtOnceWhenLate) {
    CancellationSource source;
    const CancellationToken token = source.Token();
    int calls = 0;
    const Subscription early = token.Register([&] { ++calls; });
    token.Register([&] { calls += 100; }).Dispose();
    // Restarting a source that was not canceled leaves earlier tokens attached: the Cancel below
    // still reaches the first token, giving 1 + 10 and never the disposed 100.
    EXPECT_FALSE(source.Restart().IsCancellationRequested());
    source.Cancel();
    const Subscription late = token.Register([&] { calls += 10; });
    EXPECT_EQ(calls, 11);
}

TEST(Log, ListenerMayLogWithoutHearingItself) {
    std::vector<std::string> heard;
    const Subscription record = Log::Listen([&](const LogEntry& entry) { heard.push_back(entry.message); });
    // The echo reaches the other listener but not this one, which would otherwise answer itself
    // without end.
    const Subscription echo = Log::Listen([](const LogEntry& entry) { Log::Info("echo {}", entry.message); });
    Log::Warning("one");
    EXPECT_THAT(heard, ElementsAre("one", "echo one"));
}

} // namespace
} // namespace tolvaris
