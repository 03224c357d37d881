/*
 * Plays animations from a small test rig through AnimationState and checks the pose, mix weight
 * and notices that come out. A Rigged bundles the rig, a skeleton, the state and a log of notices;
 * its Step advances the state and then poses the skeleton, so assertions read bones and log
 * entries after whole steps. The expected angles, offsets and end times follow from the keys and
 * durations in TestRig, so a change to that rig means working them out again.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "TestRig.hpp"
#include "engine/anim/skeleton/AnimationState.hpp"

namespace pk {
namespace {

constexpr int kBody = 1, kHead = 2;

// Members are initialised in declaration order, so rig has to stay first: skeleton and state are
// both built from it.
struct Rigged {
    std::shared_ptr<const RigData> rig = test::TestRig();
    Skeleton skeleton{rig};
    AnimationState state{rig};
    std::vector<std::string> notices;

    Rigged() {
        // The listener captures this, so a Rigged must stay where it was built. Entries read like
        // "a complete 1" or "walk event 0", the number being the notice's loopCount.
        state.SetListener([this](const AnimationNotice& n) {
            std::string s = n.animation->name + (n.type == AnimationNotice::Type::Complete ? " complete " : " event ");
            notices.push_back(s + std::to_string(n.loopCount));
        });
    }
    // Update comes first; the other way round the skeleton would show the pose from before dt.
    void Step(float dt) {
        state.Update(dt);
        state.Apply(skeleton);
    }
};

// "a" keys the head's rotation (10), "b" the head's (30) and the body's x (2); the pair mixes
// over one second, so halfway is the exact average and a property only one side keys
// moves from or to the setup pose.
TEST(AnimationState, CrossFadeWeightsAtStartMiddleAndEnd) {
    struct Case {
        const char* from;
        const char* to;
        float t;
        float head, bodyX, weight;
    };
    const Case cases[] = {
        {"a", "b", 0.0f, 10, 0, 0}, {"a", "b", 0.5f, 20, 1, 0.5f}, {"a", "b", 1.0f, 30, 2, 1},
        {"b", "a", 0.0f, 30, 2, 0}, {"b", "a", 0.5f, 20, 1, 0.5f}, {"b", "a", 1.0f, 10, 0, 1},
    };
    for (const Case& c : cases) {
        Rigged r;
        ASSERT_TRUE(r.state.SetAnimation(0, c.from, true));
        r.Step(0.25f);
        ASSERT_TRUE(r.state.SetAnimation(0, c.to, true));
        // Apply without an Update samples the fade at its very start, where the weight is 0 and
        // the old animation alone sets the pose. Rows with t = 0 stop here; the others take one
        // step of t seconds.
        r.state.Apply(r.skeleton);
        if (c.t > 0) r.Step(c.t);
        std::string at = std::string(c.from) + "->" + c.to + " at " + std::to_string(c.t);
        EXPECT_NEAR(r.skeleton.Bone(kHead).rotation, c.head, 1e-4) << at;
        EXPECT_NEAR(r.skeleton.Bone(kBody).position.x, c.bodyX, 1e-4) << at;
        EXPECT_NEAR(r.state.MixWeight(0), c.weight, 1e-4) << at;
    }
}

TEST(AnimationState, DefaultMixAppliesWithoutAPair) {
    Rigged r;
    r.state.Mixes().defaultMix = 0.5f;
    r.state.SetAnimation(0, "talk", true);
    r.Step(0.1f);
    r.state.SetAnimation(0, "a", true);
    r.Step(0.25f);
    // 0.25 s into a 0.5 s fade gives weight 0.5, and the head is halfway from its setup angle 0 to
    // the 10 of "a".
    EXPECT_NEAR(r.state.MixWeight(0), 0.5f, 1e-4);
    EXPECT_NEAR(r.skeleton.Bone(kHead).rotation, 5, 1e-4);
    // The explicit two seconds win over the one second of the a-to-b pair: 0.5 / 2 = 0.25, where
    // the pair would give 0.5.
    r.state.CrossFade(0, "b", true, 2);
    r.Step(0.5f);
    EXPECT_NEAR(r.state.MixWeight(0), 0.25f, 1e-4);
}

TEST(AnimationState, ReplacingTheAnimationOnATrack) {
    Rigged r;
    r.state.SetAnimation(0, "a", false);
    r.Step(0.5f);
    // A fade of length 0 replaces "a" at once, so it neither poses the head nor sends its own
    // completion later on.
    r.state.CrossFade(0, "talk", false, 0);
    r.Step(0.1f);
    ASSERT_NE(r.state.GetCurrent(0), nullptr);
    EXPECT_EQ(r.state.GetCurrent(0)->animation->name, "talk");
    EXPECT_NEAR(r.skeleton.Bone(kHead).rotation, 0, 1e-5);  // "a" no longer poses the head
    EXPECT_EQ(r.rig->sprites[static_cast<size_t>(r.skeleton.Slot(1).attachment->sprite)], "t/o");
    r.Step(1.0f);  // past where "a" would have ended
    EXPECT_EQ(r.notices, std::vector<std::string>{"talk complete 1"});
    // An unknown name or a negative track returns false and leaves the playing animation alone.
    EXPECT_FALSE(r.state.SetAnimation(0, "nope", true));
    EXPECT_FALSE(r.state.SetAnimation(-1, "a", true));
    EXPECT_EQ(r.state.GetCurrent(0)->animation->name, "talk");
}

TEST(AnimationState, NonLoopingCompletesExactlyOnceAndHoldsItsLastFrame) {
    Rigged r;
    r.state.SetAnimation(0, "walk", false);  // 2 s
    // Ten steps make 3 s; the end at 2 s is crossed in the seventh step, and the later ones must
    // not report it again.
    for (int i = 0; i < 10; ++i) r.Step(0.3f);
    int completes = 0;
    // "walk" also logs events, so completions are picked out by their full text.
    for (const std::string& n : r.notices) completes += n == "walk complete 1";
    EXPECT_EQ(completes, 1);
    EXPECT_NEAR(r.skeleton.Bone(kHead).rotation, 0, 1e-5);
    EXPECT_TRUE(r.state.GetCurrent(0)->completed);
}

TEST(AnimationState, LoopingCompletesOncePerLoop) {
    Rigged r;
    r.state.SetAnimation(0, "a", true);  // 1 s
    // 2.5 s of a 1 s loop ends two passes. The 3 s step then runs to 5.5 s and must report passes
    // 3, 4 and 5 separately, not as one.
    for (int i = 0; i < 10; ++i) r.Step(0.25f);
    EXPECT_EQ(r.notices, (std::vector<std::string>{"a complete 1", "a complete 2"}));
    r.Step(3.0f);  // one long frame crossing three loop ends
    EXPECT_EQ(r.notices.size(), 5u);
    EXPECT_EQ(r.notices.back(), "a complete 5");
}

TEST(AnimationState, ListenerMayStartTheNextAnimation) {
    Rigged r;
    // Starting an animation from inside the callback replaces the track's current entry while the
    // state is still handling its completion.
    r.state.SetListener([&](const AnimationNotice& n) {
        if (n.type == AnimationNotice::Type::Complete && n.animation->name == "talk")
            r.state.SetAnimation(0, "a", true);
    });
    r.state.SetAnimation(0, "talk", false);
    r.Step(0.6f);
    EXPECT_EQ(r.state.GetCurrent(0)->animation->name, "a");
}

TEST(AnimationState, EventsFireOncePerPass) {
    Rigged r;
    r.state.SetAnimation(0, "walk", true);     // events at 0 and 1.5 of 2 s
    for (int i = 0; i < 8; ++i) r.Step(0.5f);  // to 4 s: two loops
    std::vector<std::string> events;
    for (const std::string& n : r.notices)
        if (n.find(" event ") != std::string::npos) events.push_back(n);
    // An event carries the number of passes finished before it, so the first pass logs 0, while a
    // completion counts the pass just ended and starts at 1. Landing exactly on 4 s also fires the
    // event at time 0 of the third pass.
    EXPECT_EQ(events, (std::vector<std::string>{"walk event 0", "walk event 0", "walk event 1", "walk event 1",
                                                "walk event 2"}));
}

TEST(AnimationState, QueuedAnimationStartsWhenThePreviousEnds) {
    Rigged r;
    r.state.SetAnimation(0, "talk", false);  // 0.5 s
    r.state.AddAnimation(0, "a", true);
    // 0.4 s is short of the 0.5 s clip; the next step reaches 0.6 s and hands over to the queued
    // entry.
    r.Step(0.4f);
    EXPECT_EQ(r.state.GetCurrent(0)->animation->name, "talk");
    r.Step(0.2f);
    EXPECT_EQ(r.state.GetCurrent(0)->animation->name, "a");
    EXPECT_NEAR(r.skeleton.Bone(kHead).rotation, 10, 1e-5);
}

TEST(AnimationState, TimeScalesAndHigherTracksLayer) {
    Rigged r;
    r.state.SetAnimation(0, "walk", true);
    r.state.SetTrackTimeScale(0, 2);
    r.Step(0.6f);  // 1.2 s in: the stepped key holds 90
    EXPECT_NEAR(r.state.GetCurrent(0)->time, 1.2f, 1e-5);
    EXPECT_NEAR(r.skeleton.Bone(kHead).rotation, 90, 1e-4);
    r.state.SetAnimation(1, "a", true);
    // Track 1 is applied over track 0, so its 10 replaces the 90 on the head. Clearing it lets the
    // lower track show again at the next Apply, with no Update needed.
    r.Step(0.01f);
    EXPECT_NEAR(r.skeleton.Bone(kHead).rotation, 10, 1e-4);
    r.state.ClearTrack(1);
    r.state.Apply(r.skeleton);
    EXPECT_NEAR(r.skeleton.Bone(kHead).rotation, 90, 1e-4);
}

}  // namespace
}  // namespace pk
