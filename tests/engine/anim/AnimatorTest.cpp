/*
 * Tests the animator's state machine on its own, with no engine or scene, on a controller parsed
 * from JSON in memory. The tests set parameters, call Update with chosen time steps, and read back
 * the state, frame and curve values. The last test breaks copies of the same JSON one key at a
 * time and checks the loader's messages.
 */
#include <gtest/gtest.h>

#include <functional>
#include <nlohmann/json.hpp>
#include <string>

#include "engine/anim/animator/Animator.hpp"
#include "engine/anim/animator/AnimatorLoader.hpp"

namespace pk {
namespace {

using Json = nlohmann::json;

// Idle loops; "onHit" (any state, and Idle's own transition) goes to Hurt, which returns to
// Idle after one pass; "isResting" toggles Rest.
Json BossJson() {
    // No entry state is named, and the tests rely on starting in Idle, the first one listed. Hurt
    // has five frames at 10 a second, so its exit time of 1 falls at 0.5 s.
    return Json::parse(R"({
      "parameters": {"onHit": {"type": "trigger"}, "isResting": {"type": "bool"}},
      "clips": {
        "idle": {"fps": 10, "frames": ["b/idle0", "b/idle1", "b/idle2", "b/idle3"]},
        "hurt": {"fps": 10, "frames": ["b/hurt0", "b/hurt1", "b/hurt2", "b/hurt3", "b/hurt4"], "loop": false,
                 "curves": {"flash": [{"time": 0, "value": 1}, {"time": 0.5, "value": 0}]}},
        "rest": {"curves": {"alpha": [{"time": 0, "value": 1, "stepped": true}, {"time": 1, "value": 0.5}]}}
      },
      "states": [{"name": "Idle", "clip": "idle"}, {"name": "Hurt", "clip": "hurt"}, {"name": "Rest", "clip": "rest"}],
      "transitions": [
        {"from": "Idle", "to": "Hurt", "conditions": [{"trigger": "onHit"}]},
        {"from": "any", "to": "Hurt", "conditions": [{"trigger": "onHit"}]},
        {"from": "Hurt", "to": "Idle", "exitTime": 1},
        {"from": "Idle", "to": "Rest", "conditions": [{"bool": "isResting", "equals": true}]},
        {"from": "Rest", "to": "Idle", "conditions": [{"bool": "isResting", "equals": false}]}
      ]
    })");
}

Animator MakeAnimator() { return Animator(ParseAnimator(BossJson(), "boss.json")); }

TEST(Animator, TriggerIsConsumedByTheOneTransitionThatFires) {
    Animator a = MakeAnimator();
    // 0.25 s at 10 frames a second is 2.5 frames, which shows frame 2.
    a.Update(0.25f);
    EXPECT_EQ(a.CurrentSprite(), "b/idle2");
    a.SetTrigger("onHit");
    // The update that takes the transition leaves Hurt at time 0; its 0.1 s is not carried over,
    // so the next update brings the state time to 0.2.
    a.Update(0.1f);
    EXPECT_EQ(a.CurrentStateName(), "Hurt");
    EXPECT_FALSE(a.IsTriggerSet("onHit"));
    EXPECT_EQ(a.CurrentSprite(), "b/hurt0");
    a.Update(0.2f);  // no second hit: the any-state transition does not restart Hurt
    EXPECT_EQ(a.CurrentStateName(), "Hurt");
    EXPECT_NEAR(a.StateTime(), 0.2f, 1e-6);
    // The curve falls from 1 to 0 over 0.5 s, so at 0.2 s it gives 1 - 0.2 / 0.5 = 0.6.
    EXPECT_NEAR(a.CurveValue("flash"), 0.6f, 1e-5);
    // The second argument is what an unknown curve returns.
    EXPECT_FLOAT_EQ(a.CurveValue("missing", -1), -1);
    a.Update(0.35f);  // one pass of the 0.5 s clip done
    EXPECT_EQ(a.CurrentStateName(), "Idle");
    // Any-state transitions reach Hurt from states without one of their own.
    a.SetBool("isResting", true);
    a.Update(0.01f);
    EXPECT_EQ(a.CurrentStateName(), "Rest");
    a.SetTrigger("onHit");
    a.Update(0.01f);
    EXPECT_EQ(a.CurrentStateName(), "Hurt");
}

TEST(Animator, BoolTransitionsFollowTheValue) {
    Animator a = MakeAnimator();
    a.Update(0.1f);
    EXPECT_EQ(a.CurrentStateName(), "Idle");
    a.SetBool("isResting", true);
    a.Update(0.1f);
    EXPECT_EQ(a.CurrentStateName(), "Rest");
    // Rest has run for 0.5 s by now, because the update that entered it did not count. A linear
    // curve would be at 0.75 here, so the 1 below shows the stepped key.
    a.Update(0.5f);
    EXPECT_EQ(a.CurrentStateName(), "Rest");
    EXPECT_FLOAT_EQ(a.CurveValue("alpha"), 1);  // stepped key holds
    // The rest clip has curves but no frames, which reads as frame -1 and an empty sprite name.
    EXPECT_EQ(a.CurrentFrame(), -1);
    EXPECT_EQ(a.CurrentSprite(), "");
    a.SetBool("isResting", false);
    a.Update(0.1f);
    EXPECT_EQ(a.CurrentStateName(), "Idle");
    a.SetBool("onHit", true);  // wrong type: ignored
    EXPECT_FALSE(a.IsTriggerSet("onHit"));
}

TEST(Animator, DisabledAnimatorDoesNotUpdate) {
    Animator a = MakeAnimator();
    a.Update(0.1f);
    a.SetEnabled(false);
    // The value is kept while the animator is off and acted on by the first update after it is on
    // again.
    a.SetBool("isResting", true);
    a.Update(1.0f);
    EXPECT_EQ(a.CurrentStateName(), "Idle");
    EXPECT_NEAR(a.StateTime(), 0.1f, 1e-6);
    EXPECT_EQ(a.CurrentSprite(), "b/idle1");
    a.SetEnabled(true);
    a.Update(0.1f);
    EXPECT_EQ(a.CurrentStateName(), "Rest");
}

TEST(Animator, LoadErrorsNameTheFileAndTheKey) {
    struct Case {
        // Each edit damages one key of an otherwise valid document, so the message can only come
        // from that damage.
        std::function<void(Json&)> edit;
        const char* message;
    };
    const Case cases[] = {
        {[](Json& j) { j["transitions"][0]["to"] = "Sleep"; }, "boss.json: transitions[0].to: unknown state 'Sleep'"},
        {[](Json& j) { j["transitions"][3]["conditions"][0]["bool"] = "onHit"; },
         "boss.json: transitions[3].conditions[0]: no bool parameter 'onHit'"},
        {[](Json& j) { j["transitions"][2].erase("exitTime"); },
         "boss.json: transitions[2]: transition to 'Idle': needs a condition or an exit time"},
        {[](Json& j) { j["states"][1]["clip"] = "ouch"; }, "boss.json: states[1].clip: unknown clip 'ouch'"},
        {[](Json& j) { j["clips"]["idle"]["fps"] = 0; }, "boss.json: clips.idle: clip 'idle': fps must be above 0"},
        {[](Json& j) { j["parameters"]["onHit"]["type"] = "float"; },
         "boss.json: parameters.onHit.type: must be \"bool\" or \"trigger\""},
        {[](Json& j) { j["state"] = 1; }, "boss.json: state: unknown key"},
    };
    for (const Case& c : cases) {
        // Parsed anew for each case, so one edit cannot leak into the next.
        Json doc = BossJson();
        c.edit(doc);
        try {
            ParseAnimator(doc, "boss.json");
            ADD_FAILURE() << c.message << ": loaded";
        } catch (const AnimatorError& e) {
            // The whole text is compared, file name and key path included, so rewording a loader
            // message means changing the table above.
            EXPECT_EQ(std::string(e.what()), c.message);
        }
    }
}

}  // namespace
}  // namespace pk
