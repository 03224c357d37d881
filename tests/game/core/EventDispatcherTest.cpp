/*
 * Pins down how the event bus treats failing, duplicate and self-removing listeners. The bus is
 * static, so the fixture empties it before and after each test. A listener is an owner pointer, a
 * number and a function; PostEvent runs those registered for one event and hands them an optional
 * sender and parameter.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "game/core/EventDispatcher.hpp"

using namespace pk;
using GameTool::EventDispatcher;

namespace {
struct BusFixture : ::testing::Test {
    void SetUp() override { EventDispatcher::ClearAllListener(); }
    void TearDown() override { EventDispatcher::ClearAllListener(); }
};
// Only the addresses matter, as distinct owners; the values are not read.
int ownerA, ownerB, ownerC;
}  // namespace

TEST_F(BusFixture, FailingListenerIsDroppedAndTheNextStillRuns) {
    std::vector<std::string> calls;
    EventDispatcher::RegisterListener(EventID::UpdateData, {&ownerA, 0, [&](Component*, const EventParam&) {
                                                                calls.push_back("a");
                                                                throw std::runtime_error("boom");
                                                            }});
    EventDispatcher::RegisterListener(EventID::UpdateData,
                                      {&ownerB, 0, [&](Component*, const EventParam&) { calls.push_back("b"); }});
    EventDispatcher::PostEvent(EventID::UpdateData);
    EXPECT_EQ(calls, (std::vector<std::string>{"a", "b"}));
    EventDispatcher::PostEvent(EventID::UpdateData);
    // Only "b" is added, because the throwing listener was dropped during the first post.
    EXPECT_EQ(calls, (std::vector<std::string>{"a", "b", "b"}));
    EXPECT_EQ(EventDispatcher::ListenerCount(EventID::UpdateData), 1u);
}

TEST_F(BusFixture, DuplicateRegistrationRunsTwiceAndOneRemovalLeavesOne) {
    int n = 0;
    GameTool::EventCallback cb{&ownerA, 1, [&](Component*, const EventParam&) { ++n; }};
    EventDispatcher::RegisterListener(EventID::ActiveAudio, cb);
    EventDispatcher::RegisterListener(EventID::ActiveAudio, cb);
    EventDispatcher::PostEvent(EventID::ActiveAudio, nullptr, true);
    EXPECT_EQ(n, 2);
    // Takes out one of the two equal entries, so the next post raises n from 2 to 3, not 4.
    EventDispatcher::RemoveListener(EventID::ActiveAudio, cb);
    EventDispatcher::PostEvent(EventID::ActiveAudio, nullptr, true);
    EXPECT_EQ(n, 3);
    EventDispatcher::RemoveListener(EventID::ActiveAudio, cb);
    EXPECT_EQ(EventDispatcher::ListenerCount(EventID::ActiveAudio), 0u);
}

TEST_F(BusFixture, ParametersReachListenersAndListenersMayRemoveThemselves) {
    float got = 0;
    // The function starts empty because the lambda needs self to exist before it can capture it;
    // it is filled in before the registration below.
    GameTool::EventCallback self{&ownerC, 0, {}};
    self.fn = [&](Component*, const EventParam& p) {
        // std::get throws if the parameter holds another type, so the post has to pass a float,
        // 250.0f and not 250.0.
        got = std::get<float>(p);
        EventDispatcher::RemoveListener(EventID::AddCoins, self);
    };
    int after = 0;
    EventDispatcher::RegisterListener(EventID::AddCoins, self);
    EventDispatcher::RegisterListener(EventID::AddCoins, {&ownerB, 0, [&](Component*, const EventParam&) { ++after; }});
    EventDispatcher::PostEvent(EventID::AddCoins, nullptr, 250.0f);
    EXPECT_FLOAT_EQ(got, 250.0f);
    // The listener that removed itself during the post is gone and ownerB's entry remains.
    EXPECT_EQ(EventDispatcher::ListenerCount(EventID::AddCoins), 1u);
    // Posting to nobody only warns.
    EventDispatcher::PostEvent(EventID::ChangeFlag);
}
