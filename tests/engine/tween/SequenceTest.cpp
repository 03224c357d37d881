/*
 * Checks how sequences place tweens, gaps, callbacks and other sequences on one timeline, and how
 * they loop, complete and die. Tests build a sequence from MoveX and MoveY steps, advance the
 * fixture's runner by quarter seconds and compare positions and callback counts with values worked
 * out by hand. Once appended, a tween is driven by its sequence, so completing or killing the
 * sequence acts on all its steps.
 */
#include <string>
#include <vector>

#include "TweenTestFixture.hpp"
#include "engine/core/Log.hpp"

using namespace pk;
using pk::test::Box;
using pk::test::TweenTest;

namespace {
class SequenceTest : public TweenTest {
protected:
    // Leaves b.sets and b.gets alone, so those counters show x moves only. The box must outlive
    // the tween because the lambdas hold it by reference.
    Tween MoveY(Box& b, float end, float duration) {
        return runner.To(
            b.life, &b, [&b] { return b.p.y; }, [&b](float v) { b.p.y = v; }, end, duration);
    }
    std::vector<std::string> log;
};
}  // namespace

TEST_F(SequenceTest, StepsFollowJoinAndWaitOutTheirOwnDelays) {
    int completes = 0;
    Sequence s = runner.NewSequence();
    s.Append(MoveX(box, 10, 1).OnComplete([&] { log.push_back("a"); }))  // 0 .. 1
        .AppendInterval(0.5f)                                            // 1 .. 1.5
        .Append(MoveX(box, 20, 1).SetDelay(0.5f))                        // 1.5 .. 3, moving from 2
        .Join(MoveY(box, 8, 1))                                          // 1.5 .. 2.5
        .AppendCallback([&] { log.push_back("end"); })
        .InsertCallback(0, [&] { log.push_back("start"); })
        .InsertCallback(0.75f, [&] { log.push_back("mid"); })
        .OnComplete([&] { ++completes; });
    struct {
        float t, x, y;
    } expect[] = {
        {0.5f, 5, 0}, {1.25f, 10, 0}, {1.75f, 10, 2}, {2.5f, 15, 8}, {3.0f, 20, 8},
    };
    float now = 0;
    for (auto& e : expect) {
        // Runs only the difference to the next checkpoint. All times are multiples of the 0.25 s
        // step, so each one is hit exactly.
        Run(e.t - now);
        now = e.t;
        EXPECT_FLOAT_EQ(box.x, e.x) << "t=" << e.t;
        EXPECT_FLOAT_EQ(box.p.y, e.y) << "t=" << e.t;
    }
    // Callbacks fire by their place on the timeline, not in the order they were added: 0, 0.75, 1
    // and 3 s.
    EXPECT_EQ(log, (std::vector<std::string>{"start", "mid", "a", "end"}));
    EXPECT_EQ(completes, 1);
    EXPECT_FALSE(runner.IsActive(s));
    Run(2);
    EXPECT_EQ(completes, 1);
    EXPECT_EQ(runner.ActiveCount(), 0u);
}

TEST_F(SequenceTest, RestartAndYoyoLoopsReplayTheSteps) {
    struct Case {
        LoopType type;
        float time, x;
    } cases[] = {
        {LoopType::Restart, 2.5f, 5}, {LoopType::Restart, 4, 20}, {LoopType::Yoyo, 2.5f, 15},
        {LoopType::Yoyo, 3.5f, 5},    {LoopType::Yoyo, 4, 0},
    };
    // One pass takes 2 s. At 2.5 s a Restart loop is 0.5 s into a fresh pass, so x = 5, while a
    // Yoyo loop has run back to 1.5 s, so x = 15.
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "type " << int(c.type) << " t " << c.time);
        Box b;
        int stepCompletes = 0, callbacks = 0;
        runner.NewSequence()
            .Append(MoveX(b, 10, 1))
            .Append(MoveX(b, 20, 1))
            .AppendCallback([&] { ++callbacks; })
            .SetLoops(2, c.type)
            .OnStepComplete([&] { ++stepCompletes; });
        Run(c.time);
        EXPECT_FLOAT_EQ(b.x, c.x);
        EXPECT_EQ(stepCompletes, c.time >= 4 ? 2 : 1);
        // Callbacks fire on the way forward only.
        EXPECT_EQ(callbacks, c.type == LoopType::Restart && c.time >= 4 ? 2 : 1);
        // The sequence's callbacks refer to this iteration's locals, so an unfinished one must not
        // live on into the next case.
        runner.KillAll();
    }
}

TEST_F(SequenceTest, SequencesNestAndAnEndlessSequenceKeepsLooping) {
    Box b;
    Sequence inner = runner.NewSequence();
    inner.Append(MoveY(b, 4, 1)).Append(MoveY(b, 0, 1));
    Sequence outer = runner.NewSequence();
    // One outer pass lasts 3 s: 1 s of x, then the 2 s inner sequence. The delay is waited out
    // once, before the first pass, and not on each loop.
    outer.Append(MoveX(b, 10, 1)).Append(inner).SetLoops(-1).SetDelay(0.5f);
    Run(0.25f);
    EXPECT_EQ(b.sets, 0);  // still in the sequence's delay
    // The clock is now at 3.0, which is 2.5 s into the sequence and 1.5 s into the inner one,
    // where y is half way back from 4 to 0. The times noted below leave out the 0.5 s delay.
    Run(2.75f);
    EXPECT_FLOAT_EQ(b.x, 10.0f);
    EXPECT_FLOAT_EQ(b.p.y, 2.0f);
    Run(3.0f);  // t = 5.5: second loop, inner half way down again
    EXPECT_FLOAT_EQ(b.x, 10.0f);
    EXPECT_FLOAT_EQ(b.p.y, 2.0f);
    Run(1.0f);  // t = 6.5: third loop, x moving again
    EXPECT_FLOAT_EQ(b.x, 5.0f);
    EXPECT_TRUE(runner.IsActive(outer));
}

TEST_F(SequenceTest, BadAppendsAreRefusedWithAWarning) {
    std::vector<std::string> warnings;
    int sink = Log::AddSink([&](LogLevel level, std::string_view text) {
        if (level == LogLevel::Warning) warnings.emplace_back(text);
    });
    Box b;
    Sequence s1 = runner.NewSequence();
    Sequence s2 = runner.NewSequence();
    s1.Append(MoveX(b, 10, 1));
    s2.Append(s1);
    s1.Append(s2);                    // would contain itself
    runner.NewSequence().Append(s1);  // already in s2
    Run(0.25f);
    s2.Append(MoveY(b, 1, 1));  // s2 has started: the tween plays on its own
    Run(1);
    // Removed before the ASSERT, which may leave the test early; the sink writes to a local vector
    // and must not outlast it.
    Log::RemoveSink(sink);
    ASSERT_EQ(warnings.size(), 3u);
    EXPECT_NE(warnings[0].find("itself"), std::string::npos);
    EXPECT_NE(warnings[1].find("only one sequence"), std::string::npos);
    EXPECT_NE(warnings[2].find("started"), std::string::npos);
    // The refused calls did no harm: s1 still played inside s2, and the late tween ran by itself
    // to its end.
    EXPECT_EQ(b.x, 10.0f);
    EXPECT_EQ(b.p.y, 1.0f);
    EXPECT_FALSE(runner.IsActive(s2));
}

TEST_F(SequenceTest, CompletingASequenceEndsEveryStepAndFiresOnce) {
    Box b;
    int completes = 0, callbacks = 0;
    Sequence s = runner.NewSequence();
    s.Append(MoveX(b, 10, 1)).Append(MoveY(b, 4, 1)).AppendCallback([&] { ++callbacks; }).OnComplete([&] {
        ++completes;
    });
    Run(0.5f);
    // At 0.5 s the y move and the callback have not been reached yet. Completing must still take
    // both to their end, in addition to finishing the x move.
    runner.Complete(s);
    EXPECT_EQ(b.x, 10.0f);
    EXPECT_EQ(b.p.y, 4.0f);
    EXPECT_EQ(callbacks, 1);
    EXPECT_EQ(completes, 1);
    Run(2);
    EXPECT_EQ(completes, 1);
}

TEST_F(SequenceTest, KillingASequenceKillsItsChildren) {
    TweenHandle a = MoveX(box, 10, 1);
    TweenHandle b = MoveY(box, 10, 1);
    Sequence s = runner.NewSequence();
    s.Append(a).Append(b);
    Run(0.5f);
    runner.Kill(s);
    EXPECT_FALSE(runner.IsActive(a));
    EXPECT_FALSE(runner.IsActive(b));
    int sets = box.sets;
    Run(2);
    EXPECT_EQ(box.sets, sets);
    // The y move was due from 1 to 2 s; had it been freed from the sequence and not killed, y
    // would have changed here.
    EXPECT_EQ(box.p.y, 0.0f);
    EXPECT_EQ(runner.ActiveCount(), 0u);
}

TEST_F(SequenceTest, AChildWhoseTargetDiesIsSkippedAndTheRestPlayOn) {
    Box coin, other;
    int completes = 0;
    runner.NewSequence()
        .Append(MoveX(coin, 10, 1))
        .Join(MoveX(other, 10, 1))
        .Append(MoveY(other, 5, 1))
        .OnComplete([&] { ++completes; });
    Run(0.5f);
    // Only the liveness token goes away. The Box itself stays, so its counter can still be read to
    // show that nothing wrote to it.
    coin.life.reset();
    int coinSets = coin.sets;
    Run(0.5f);
    // Killed by target: the child stops, its sequence goes on.
    EXPECT_EQ(runner.KillTweensOf(&other), 2);
    Run(1.5f);
    EXPECT_EQ(coin.sets, coinSets);
    EXPECT_FLOAT_EQ(other.x, 10.0f);
    EXPECT_EQ(other.p.y, 0.0f);
    EXPECT_EQ(completes, 1);
}
