/*
 * Checks how events call their subscribers: in which order, whom a running raise still reaches,
 * how a subscription ends, and what happens when its owner is destroyed or its call throws.
 * Listeners write to a journal through one pointer for the whole file, so that free functions and
 * lambdas without captures can add to the same lines as member functions. The fixture points it at
 * its own vector, which the tests compare after each raise.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/content_event.h"
#include "engine/event.h"
#include "engine/runtime.h"
#include "support/logged_errors.h"

namespace engine {
namespace {

using ::testing::ElementsAre;

// Points at the lines of the current EventTest, so listeners may write only while that fixture
// lives.
std::vector<std::string>* journal = nullptr;

struct Listener : Component {
  explicit Listener(std::string name) : label(std::move(name)) {}
  void Heard(int value) { journal->push_back(label + ":" + std::to_string(value)); }
  void Other(int) { journal->push_back(label + ":other"); }
  std::string label;
};

void FreeListener(int value) {
  journal->push_back("free:" + std::to_string(value));
}

class EventTest : public ::testing::Test {
 protected:
  EventTest() { journal = &lines; }
  Listener& Make(const std::string& label) {
    return runtime.CreateEntity(label).AddComponent<Listener>(label);
  }
  // Declared before the runtime and so destroyed after it.
  std::vector<std::string> lines;
  Runtime runtime;
  Event<int> event;
};

TEST_F(EventTest, RaiseCallsInSubscriptionOrderAndUnsubscribeGoesByIdentity) {
  Listener& a = Make("a");
  Listener& b = Make("b");
  event.Subscribe(&a, &Listener::Heard);
  event.Subscribe(&FreeListener);
  event.Subscribe(&b, &Listener::Heard);
  event.Subscribe(&a, &Listener::Other);

  event.Unsubscribe(&a, &Listener::Heard);  // the same binding made again
  event.Unsubscribe(&b, &Listener::Other);  // never subscribed: harmless
  event.Raise(7);

  // Owner and method together identify a binding: taking away Heard of a leaves Other of a in
  // place, and the rest keep their order.
  EXPECT_THAT(lines, ElementsAre("free:7", "b:7", "a:other"));
}

TEST_F(EventTest, ARaiseCallsThoseSubscribedWhenItBeganEvenOneRemovedMeanwhile) {
  Listener& a = Make("a");
  Listener& b = Make("b");
  Listener& c = Make("c");
  Listener& late = Make("late");
  // Changes the list of subscribers from within a raise, taking one listener out and putting a new
  // one in.
  struct Remover : Component {
    Event<int>* event;
    Listener* victim;
    Listener* newcomer;
    void Heard(int) {
      event->Unsubscribe(victim, &Listener::Heard);
      event->Subscribe(newcomer, &Listener::Heard);
    }
  };
  auto& remover = runtime.CreateEntity("remover").AddComponent<Remover>();
  remover.event = &event;
  remover.victim = &c;
  remover.newcomer = &late;
  event.Subscribe(&a, &Listener::Heard);
  // Subscribed ahead of b and c, so the list changes while both are still waiting for their call.
  event.Subscribe(&remover, &Remover::Heard);
  event.Subscribe(&b, &Listener::Heard);
  event.Subscribe(&c, &Listener::Heard);

  event.Raise(1);
  // The first raise keeps to the list as it stood at its start: c is still called and late is not
  // yet.
  EXPECT_THAT(lines, ElementsAre("a:1", "b:1", "c:1"));
  lines.clear();
  // Taken out so that the second raise shows just the change made by the first one.
  event.Unsubscribe(&remover, &Remover::Heard);
  event.Raise(2);
  EXPECT_THAT(lines, ElementsAre("a:2", "b:2", "late:2"));
}

TEST_F(EventTest, ADestroyedOwnerIsNeverCalled) {
  Listener& a = Make("a");
  Listener& b = Make("b");
  event.Subscribe(&a, &Listener::Heard);
  event.Subscribe(&b, &Listener::Heard);
  // A lambda has no method to be known by, but it is tied to b as its owner and falls silent
  // together with it.
  event.Subscribe(&b, [&b](int) { journal->push_back("lambda of b"); });
  runtime.Destroy(a.GetEntity());
  runtime.Destroy(b.GetEntity());
  // The owners are really gone only when this frame ends.
  runtime.Step(1 / 60.f);
  event.Raise(3);
  EXPECT_TRUE(lines.empty());
}

TEST_F(EventTest, AFailingListenerIsLoggedAndTheOthersAreStillCalled) {
  testing_support::ExpectErrors expectErrors;  // the failing listener
  Listener& a = Make("a");
  // A null owner ties the subscription to no component's life. It comes first, so the throw
  // happens before a has been called.
  event.Subscribe(nullptr, [](int) { throw std::out_of_range("bad index"); });
  event.Subscribe(&a, &Listener::Heard);
  LogCapture log;
  event.Raise(4);
  EXPECT_THAT(lines, ElementsAre("a:4"));
  EXPECT_TRUE(log.Contains("bad index", LogLevel::Error));
}

TEST_F(EventTest, LambdaSubscriptionsAreRemovedByTheirIdAndScopedOnesByGoingOutOfScope) {
  SubscriptionId id =
      event.Subscribe(nullptr, [](int v) { journal->push_back("kept:" + std::to_string(v)); });
  {
    // Holds the subscription for the length of the block and removes it at the closing brace, so
    // the second raise reaches only the lambda kept by its id.
    ScopedSubscription<int> scoped(
        event, event.Subscribe(nullptr, [](int) { journal->push_back("scoped"); }));
    event.Raise(1);
  }
  event.Raise(2);
  event.Unsubscribe(id);
  event.Raise(3);
  EXPECT_THAT(lines, ElementsAre("kept:1", "scoped", "kept:2"));
  EXPECT_EQ(event.Count(), 0);
}

TEST_F(EventTest, ContentListenersRunFirstAndSurviveRemoveAllListeners) {
  ContentEvent<int> onClick;
  Listener& a = Make("a");
  onClick.AddListener(&a, &Listener::Heard);
  // Added after the listener of a, yet called before it.
  onClick.AddContentListener(nullptr,
                             [](int v) { journal->push_back("designer:" + std::to_string(v)); });
  onClick.Invoke(1);
  // Removes what AddListener added and leaves the content listener, so only "designer" hears the
  // second call.
  onClick.RemoveAllListeners();
  onClick.Invoke(2);
  EXPECT_THAT(lines, ElementsAre("designer:1", "a:1", "designer:2"));
}

// Lives as long as the process, so its subscribers could otherwise carry over from one runtime to
// the next.
StaticEvent<int> processWide;

TEST(StaticEventTest, ANewRuntimeStartsWithoutTheSubscribersOfTheLastOne) {
  {
    Runtime first;
    // Without an owner there is no component whose end could remove this subscription; the change
    // of runtime has to do it.
    processWide.Subscribe(nullptr, [](int) {});
    EXPECT_EQ(processWide.Count(), 1);
  }
  Runtime second;
  EXPECT_EQ(processWide.Count(), 0);
}

}  // namespace
}  // namespace engine
