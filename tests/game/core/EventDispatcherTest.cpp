/*
 * Checks how events reach their listeners and how subscriptions end, first on a bus the test owns
 * and then through the static calls, with components running in an engine. The bus tests record
 * callbacks in calls and logged warnings in warnings, so order, repeats and exact text can all be
 * compared. A subscription lasts as long as the token returned for it, which is why tests hold
 * tokens they never read. The static listeners are shared by the whole process, so the component
 * tests clear them before and after each run.
 */
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "BuildPaths.hpp"
#include "engine/core/Engine.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Signal.hpp"
#include "game/core/EventDispatcher.hpp"

using namespace pk;
using GameTool::EventDispatcher;
using GameTool::ListenerToken;

namespace {
// A bus of the test's own, and the warnings it writes.
struct BusFixture : ::testing::Test {
    EventDispatcher bus;
    std::vector<std::string> calls, warnings;
    int sink = 0;
    void SetUp() override {
        // The callback captures this fixture, so TearDown must remove it by the kept id before
        // warnings is destroyed. Other log levels are left out to keep the expected lists exact.
        sink = Log::AddSink([this](LogLevel level, std::string_view t) {
            if (level == LogLevel::Warning) warnings.emplace_back(t);
        });
    }
    void TearDown() override { Log::RemoveSink(sink); }
    ListenerToken Note(EventID id, std::string name) {
        // The name is captured by value because the callback outlives this call. A caller that
        // ignores the returned token ends the subscription at once.
        return bus.Listen(id, [this, name](Component*, const EventParam&) { calls.push_back(name); });
    }
};
}  // namespace

TEST_F(BusFixture, FailingListenerIsDroppedWithAWarningAndTheNextStillRuns) {
    ListenerToken a = bus.Listen(EventID::UpdateData, [&](Component*, const EventParam&) {
        calls.push_back("a");
        throw std::runtime_error("boom");
    });
    ListenerToken b = Note(EventID::UpdateData, "b");
    bus.Post(EventID::UpdateData);
    EXPECT_EQ(calls, (std::vector<std::string>{"a", "b"}));
    // The second post shows the drop: b alone adds to calls, giving a, b, b, and the warning is
    // still logged just once.
    bus.Post(EventID::UpdateData);
    EXPECT_EQ(calls, (std::vector<std::string>{"a", "b", "b"}));
    EXPECT_EQ(bus.Count(EventID::UpdateData), 1u);
    EXPECT_EQ(warnings, (std::vector<std::string>{"Error when PostEvent : UpdateData, message : boom"}));
    a.Reset();  // already dropped; the other listener stays
    EXPECT_EQ(bus.Count(EventID::UpdateData), 1u);
}

TEST_F(BusFixture, ListenersRunInOrderAndOneRemovedDuringAPostIsNotCalledNorIsAnotherSkipped) {
    // All four tokens exist before the first Listen because its callback refers to first and third
    // by reference, and third is filled in only later.
    ListenerToken first, second, third, fourth;
    first = bus.Listen(EventID::AddCoins, [&](Component*, const EventParam& p) {
        calls.push_back("first " + std::to_string(static_cast<int>(std::get<float>(p))));
        first.Reset();  // itself, while it runs
        third.Reset();  // one still to come
    });
    second = Note(EventID::AddCoins, "second");
    third = Note(EventID::AddCoins, "third");
    fourth = Note(EventID::AddCoins, "fourth");
    // The argument has to be a float: the callback reads it with std::get<float>, which throws on
    // another held type, and a throwing listener is dropped.
    bus.Post(EventID::AddCoins, nullptr, 250.0f);
    // Two of the four entries go while the post is under way. The third never gets its turn, yet
    // the fourth is still reached, and 4 - 2 leaves the count at 2.
    EXPECT_EQ(calls, (std::vector<std::string>{"first 250", "second", "fourth"}));
    EXPECT_EQ(bus.Count(EventID::AddCoins), 2u);
}

TEST_F(BusFixture, ATokenUnsubscribesWhenDestroyedOrResetAndMovesWithItsSubscription) {
    {
        ListenerToken scoped = Note(EventID::TrialSkin, "scoped");
        EXPECT_EQ(bus.Count(EventID::TrialSkin), 1u);
    }
    EXPECT_EQ(bus.Count(EventID::TrialSkin), 0u);

    // The same callback twice is two subscriptions: ending one leaves the other.
    ListenerToken one = Note(EventID::TrialSkin, "x");
    ListenerToken two = Note(EventID::TrialSkin, "x");
    // This post calls both subscriptions and the one after the resets calls just the second, so
    // calls holds 2 + 1 = 3 entries.
    bus.Post(EventID::TrialSkin);
    one.Reset();
    // Repeating Reset is allowed: the token is already empty, so neither the other subscription
    // nor the warnings change.
    one.Reset();
    bus.Post(EventID::TrialSkin);
    EXPECT_EQ(calls.size(), 3u);

    // Moving hands the subscription over without ending it, so the count below stays at 1.
    ListenerToken moved(std::move(two));
    EXPECT_FALSE(two.Subscribed());
    two.Reset();  // the moved-from token holds nothing
    EXPECT_EQ(bus.Count(EventID::TrialSkin), 1u);
    ListenerToken other = Note(EventID::ActiveAudio, "other");
    moved = std::move(other);  // gives up its own subscription for the other one
    EXPECT_EQ(bus.Count(EventID::TrialSkin), 0u);
    EXPECT_EQ(bus.Count(EventID::ActiveAudio), 1u);
    // Assigning an empty token works like Reset on the subscription held so far.
    moved = ListenerToken();
    EXPECT_EQ(bus.Count(EventID::ActiveAudio), 0u);
    // Repeated, moved-from and overwriting releases must all stay silent.
    EXPECT_TRUE(warnings.empty());
}

TEST_F(BusFixture, NoListenerWarningsAndATokenThatOutlivesItsDispatcher) {
    bus.Post(EventID::ChangeFlag);
    // Reset after every listener of its event went (here by Clear) warns as removal always did.
    ListenerToken cleared = Note(EventID::UpdateData, "u");
    // Clear empties the bus but does not reach the token, which still believes it is subscribed.
    // Its Reset therefore goes to the bus and produces the second warning.
    bus.Clear();
    cleared.Reset();
    EXPECT_EQ(warnings, (std::vector<std::string>{"PostEvent, event : ChangeFlag, no listener for this event",
                                                  "RemoveListener, event : UpdateData, no listener found"}));

    auto shortLived = std::make_unique<EventDispatcher>();
    ListenerToken orphan = shortLived->Listen(EventID::UpdateData, [](Component*, const EventParam&) {});
    shortLived.reset();
    orphan.Reset();  // reaches nothing (the sanitizers would see it otherwise)
    // Still the two warnings from above: a token whose dispatcher is gone logs nothing.
    EXPECT_EQ(warnings.size(), 2u);
}

namespace {
// The game's rule for listeners: subscribe when enabled, unsubscribe when disabled.
struct Ear : Component {
    int heard = 0;
    ListenerToken listening;
    void OnEnable() override {
        // The callback holds this, so the token must be released no later than the component's
        // end. OnDisable does that, and as a member the token also goes with the component.
        listening =
            EventDispatcher::RegisterListener(EventID::UpdateData, [this](Component*, const EventParam&) { ++heard; });
    }
    void OnDisable() override { listening.Reset(); }
};

// Waits for the next UpdateData through a signal; both live in the routine's frame.
struct Waiter : Component {
    bool done = false;
    Routine UntilUpdate() {
        Signal updated;
        // The order of these two locals matters. They are destroyed in reverse, so relay
        // unsubscribes before updated goes and the callback never refers to a dead signal.
        ListenerToken relay = EventDispatcher::RegisterListener(
            EventID::UpdateData, [&updated](Component*, const EventParam&) { updated.Fire(); });
        // While the routine waits here its frame keeps relay alive. Destroying the frame, finished
        // or not, ends the subscription.
        co_await updated;
        done = true;
    }
};

struct ListenerComponents : ::testing::Test {
    Engine e{PK_CONTENT_DIR};
    void SetUp() override { EventDispatcher::ClearAllListener(); }
    void TearDown() override { EventDispatcher::ClearAllListener(); }
};
}  // namespace

TEST_F(ListenerComponents, AComponentDisabledAndEnabledAgainListensOnceAndStopsWhenDestroyed) {
    GameObject* go = e.CreateObject("Ear");
    auto* ear = go->AddComponent<Ear>();
    // The component is switched off and on by its own flag and then through its object. A
    // subscription left behind by either would push the count or heard above 1.
    ear->SetEnabled(false);
    ear->SetEnabled(true);
    go->SetActive(false);
    go->SetActive(true);
    EXPECT_EQ(EventDispatcher::ListenerCount(EventID::UpdateData), 1u);
    PostEvent(nullptr, EventID::UpdateData);
    EXPECT_EQ(ear->heard, 1);
    e.Destroy(go);
    // The count is read after a frame, so the test does not demand that Destroy finish its work
    // within the call.
    e.Frame(1.0f / 60);
    EXPECT_EQ(EventDispatcher::ListenerCount(EventID::UpdateData), 0u);
}

TEST_F(ListenerComponents, AnEventAwaitedThroughASignalUnsubscribesWithItsRoutine) {
    auto* w = e.CreateObject("W")->AddComponent<Waiter>();
    w->StartRoutine(w->UntilUpdate());
    // No frame has run yet, so StartRoutine itself must carry the routine as far as its co_await.
    // Otherwise the post below would find no listener.
    EXPECT_EQ(EventDispatcher::ListenerCount(EventID::UpdateData), 1u);
    PostEvent(nullptr, EventID::UpdateData);
    // The post fires the signal, and this frame gives the routine its chance to resume, set done
    // and release its locals.
    e.Frame(1.0f / 60);
    EXPECT_TRUE(w->done);
    EXPECT_EQ(EventDispatcher::ListenerCount(EventID::UpdateData), 0u);

    GameObject* go = e.CreateObject("W2");
    w = go->AddComponent<Waiter>();
    w->StartRoutine(w->UntilUpdate());
    // This time the routine is still waiting when its object goes, so the subscription can end
    // only through the destruction of the routine's frame.
    e.Destroy(go);
    e.Frame(1.0f / 60);
    EXPECT_EQ(EventDispatcher::ListenerCount(EventID::UpdateData), 0u);
    PostEvent(nullptr, EventID::UpdateData);  // nobody left to reach
}
