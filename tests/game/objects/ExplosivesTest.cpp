// The bombs on their fixture levels (data/Level_Bombs.json) and on a scene for measuring the
// push (data/bomb_push.json).
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/anim/AnimatorComponent.hpp"
#include "engine/core/Log.hpp"
#include "engine/physics/CircleCollider2D.hpp"
#include "engine/render/Camera.hpp"
#include "engine/render/ParticleSystem.hpp"
#include "engine/render/SpriteRenderer.hpp"
#include "game/core/EventDispatcher.hpp"
#include "game/objects/Bomb.hpp"
#include "game/objects/Bomb_Count_Down.hpp"
#include "game/objects/Bomb_Trigger.hpp"
#include "game/objects/MovingPlatform.hpp"
#include "tests/game/objects/LevelWorld.hpp"

using namespace pk;
using namespace pk::test;

namespace {

using Explosives = LevelWorld;

// Arms a fuse bomb as its carrier enemy would: by enabling it, with `fuse` seconds to go.
Ref<Bomb_Count_Down> Arm(Bomb_Count_Down* bomb, float fuse) {
    // The fuse is set before the bomb is enabled, so that it already holds when the bomb wakes.
    // The returned Ref turns false once the bomb is destroyed, which the tests use as the moment
    // of the blast.
    bomb->timeLeft = fuse;
    bomb->SetEnabled(true);
    return Ref<Bomb_Count_Down>(bomb);
}

// The fuse bomb on Level_Bombs sits at x 23 (reach 8), the block from x 16 to 19 between it and
// the start.
struct Stand {
    const char* where;
    Vec2 at;
    // False when the block stands between the bomb and this spot.
    bool seen;
};

class FuseBombSight : public Explosives, public ::testing::WithParamInterface<Stand> {};

// Push and harm are separate: the push reaches the player behind the block too, while the loss of
// 1 health and the knockback need a clear view of the bomb.
TEST_P(FuseBombSight, PushesWhoeverIsInReachAndHurtsOnlyWhoItCanSee) {
    Load("Level_Bombs.json");
    Run(0.5f);
    PlacePlayer(GetParam().at);
    Run(0.3f);
    float before = health()->currentHealth;
    Ref<Bomb_Count_Down> bomb = Arm(Comp<Bomb_Count_Down>("fuse1/Bomb"), 0.1f);
    // The lowest x velocity of all sampled frames, negative to the left; a single reading at the
    // end could come after the player has slowed down.
    float fastestLeft = 0;
    ASSERT_TRUE(RunUntil(
        [&] {
            fastestLeft = std::min(fastestLeft, playerBody()->velocity().x);
            return !bomb;
        },
        1));
    // Sampling goes on a little, since the push may show in the velocity only after the bomb is
    // gone.
    Run(0.1f, [&] { fastestLeft = std::min(fastestLeft, playerBody()->velocity().x); });
    EXPECT_LT(fastestLeft, -5.0f) << GetParam().where << ": thrown away from the bomb";
    if (GetParam().seen) {
        EXPECT_FLOAT_EQ(health()->currentHealth, before - 1) << GetParam().where;
        EXPECT_TRUE(player()->knockFromRight) << "knocked away from the bomb, to the left";
    } else {
        EXPECT_FLOAT_EQ(health()->currentHealth, before) << GetParam().where << ": the block shelters";
        EXPECT_LE(player()->knockbackCounter, 0.0f);
    }
}

// Both spots are within the reach of 8: 23 - 20.5 = 2.5 and 23 - 15.2 = 7.8. The second has the
// block, x 16 to 19, in between.
INSTANTIATE_TEST_SUITE_P(Cover, FuseBombSight,
                         ::testing::Values(Stand{"in the open, 2.5 from it", {20.5f, 0.6f}, true},
                                           Stand{"behind the block, 7.8 from it", {15.2f, 0.6f}, false}));

// Each body once, in world space, by 1 - distance / 70 of the push at the centre: with Power
// 10 that is a force of 1000 for one physics step of 0.02 s, 20 units/s on a mass of 1.
TEST_F(Explosives, ThePushFadesWithDistanceActsOnceOnEachBodyAndPointsAwayFromTheBomb) {
    Load("bomb_push.json");
    Run(0.5f);
    struct Row {
        const char* body;
        float distance;
        float mass;
    };
    const Row rows[] = {
        {"near", 0.5f, 1}, {"half", 35, 1}, {"far", 72, 1}, {"heavy", 35, 4}, {"twin", 10, 1}, {"tilted", 10, 1},
    };
    const Vec2 bomb{0, 20};
    for (const Row& r : rows) {
        GameObject* go = Obj(r.body);
        Vec2 v = go->GetComponent<Rigidbody2D>()->velocity();
        // half: 20 * (1 - 35 / 70) = 10; heavy, at the same distance with mass 4: 10 / 4 = 2.5;
        // far, at 72, is past the 70 and gets 0 through the max. A body at 10 pushed twice would
        // show about 34.3 instead of 17.1.
        float expected = 20 * std::max(0.0f, 1 - r.distance / 70) / r.mass;
        // One percent, plus a small fixed margin because one percent of an expected 0 would leave
        // none.
        EXPECT_NEAR(v.Length(), expected, 0.01f * expected + 1e-3f) << r.body;
        // A body at rest has no direction to compare.
        if (expected > 0) {
            // The dot product of two unit vectors is 1 only when they point the same way.
            EXPECT_NEAR(Vec2::Dot(v.Normalized(), (WorldPos(go) - bomb).Normalized()), 1.0f, 1e-3f)
                << r.body << " is pushed away from the bomb, not along its own axes";
        }
    }
    // Dividing near's speed by its own fade gives the push at the centre, 20; half's 10 doubled
    // must match it.
    EXPECT_NEAR(Obj("half")->GetComponent<Rigidbody2D>()->velocity().Length() * 2,
                Obj("near")->GetComponent<Rigidbody2D>()->velocity().Length() / (1 - 0.5f / 70), 0.05f)
        << "at 35 the push is half the push at the centre";
}

TEST_F(Explosives, TheTimedBombLives4Point2Or5Point2SecondsAndOpensItsBlastForTheLastTenth) {
    std::vector<double> lives;
    for (uint64_t seed = 1; seed <= 6; ++seed) {
        // Seeding before the load makes each run differ in a repeatable way; six seeds with two
        // bombs give twelve lifetimes.
        engine->random().Seed(seed);
        // Clears what the last seed's run left, so that blinks[0] below is from this load.
        GameTool::AudioManager::mixBuffer.clear();
        sounds.clear();
        Load("Level_Bombs.json");
        double start = time() - kFrame;  // the bombs started in the first frame
        struct Watch {
            const char* id;
            Ref<GameObject> bomb;
            Ref<CircleCollider2D> blast;
            // -1 stands for not seen yet; the predicate below fills each value once, at the first
            // frame that shows it.
            double opened = -1, gone = -1;
        };
        std::vector<Watch> watches;
        for (const char* id : {"timed1", "timed2"})
            watches.push_back({id, Ref<GameObject>(Obj(id)),
                               Ref<CircleCollider2D>(Comp<CircleCollider2D>(std::string(id) + "/Blast"))});
        ASSERT_TRUE(RunUntil(
            [&] {
                for (Watch& w : watches) {
                    // The blast area can be gone along with its bomb, so the Ref is tested before
                    // it is used.
                    if (w.opened < 0 && w.blast && w.blast->enabled()) w.opened = time();
                    if (w.gone < 0 && !w.bomb) w.gone = time();
                }
                return std::all_of(watches.begin(), watches.end(), [](const Watch& w) { return w.gone >= 0; });
            },
            6));
        for (const Watch& w : watches) {
            double life = w.gone - start;
            lives.push_back(life);
            // Nothing midway between the two lifetimes passes: 4.7 s would fail both.
            EXPECT_TRUE(std::fabs(life - 4.2) < 2.5 * kFrame || std::fabs(life - 5.2) < 2.5 * kFrame)
                << "seed " << seed << ", " << w.id << ": gone after " << life << " s";
            EXPECT_NEAR(w.gone - w.opened, 0.1, 1.5 * kFrame) << "the blast area is open for the last 0.1 s";
        }
        std::vector<double> blinks = SoundTimes("blink");
        ASSERT_FALSE(blinks.empty());
        EXPECT_NEAR(blinks[0] - start, 1.2, 1.5 * kFrame) << "the first blink, 1.2 s after start";
    }
    auto seen = [&](double life) {
        return std::any_of(lives.begin(), lives.end(), [&](double l) { return std::fabs(l - life) < 2.5 * kFrame; });
    };
    EXPECT_TRUE(seen(4.2) && seen(5.2)) << "over six seeds both lifetimes come up";
}

// on is the value posted with ActiveAudio while the fuse burns.
struct Sound {
    const char* name;
    bool on;
};
class FuseBombSound : public Explosives, public ::testing::WithParamInterface<Sound> {};

// Blinks come quicker as the fuse burns; the sound switch (ActiveAudio) silences a fuse bomb
// from the moment it is armed, never a timed one; the score rises by 100 once.
TEST_P(FuseBombSound, BlinksFasterScoresOnceAndFollowsTheSoundSwitchWhileArmed) {
    Load("Level_Bombs.json");
    EXPECT_EQ(GameTool::EventDispatcher::ListenerCount(EventID::ActiveAudio), 0u) << "dormant bombs do not listen";
    Run(6);  // the timed bombs are gone
    sounds.clear();
    Ref<Bomb_Count_Down> bomb = Arm(Comp<Bomb_Count_Down>("fuse2/Bomb"), 3);
    // The bomb has to be listening before the event is posted, or it would miss the switch; the
    // count on the next line confirms it.
    Frame();
    EXPECT_EQ(GameTool::EventDispatcher::ListenerCount(EventID::ActiveAudio), 1u);
    PostEvent(nullptr, EventID::ActiveAudio, GetParam().on);
    int scoreBefore = ScoreManager::score;
    ASSERT_TRUE(RunUntil([&] { return !bomb; }, 4));
    Run(0.5f);
    EXPECT_EQ(ScoreManager::score, scoreBefore + 100);
    EXPECT_EQ(GameTool::EventDispatcher::ListenerCount(EventID::ActiveAudio), 0u) << "gone, it stops listening";
    std::vector<double> blinks = SoundTimes("blink");
    if (!GetParam().on) {
        EXPECT_TRUE(blinks.empty());
        EXPECT_TRUE(SoundTimes("boom").empty());
        // The rest measures blinks, which need the sound on.
        return;
    }
    EXPECT_EQ(SoundTimes("boom").size(), 1u);
    // The checks below read up to blinks[3].
    ASSERT_GE(blinks.size(), 4u);
    // A fifth of the fuse left, less two frames: 0.57 s after arming, then 0.45, 0.36 ...
    EXPECT_GT(blinks[1] - blinks[0], blinks[2] - blinks[1]);
    EXPECT_GT(blinks[2] - blinks[1], blinks[3] - blinks[2]);
    // The first blink comes about 3 / 5 = 0.6 s after arming, with 2.4 s left; a fifth of that is
    // 0.48 s, less two frames. That the first blink itself comes two frames early shifts this by a
    // fraction of a frame, which the margin covers.
    EXPECT_NEAR(blinks[1] - blinks[0], (3 - 0.6) / 5 - 2 * kFrame, 1.5 * kFrame);
}

INSTANTIATE_TEST_SUITE_P(Switch, FuseBombSound, ::testing::Values(Sound{"on", true}, Sound{"off", false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(Explosives, TheArmingZoneLightsTheFuseOnceAndTheBombSetsOffAlongItsPoints) {
    std::vector<std::string> errors;
    // The sink holds errors by reference, so it is removed before errors goes out of scope.
    int sink = Log::AddSink([&](LogLevel level, std::string_view text) {
        if (level == LogLevel::Error) errors.emplace_back(text);
    });
    Load("Level_Bombs.json");
    auto* zone = Comp<Bomb_Trigger>("fuse2/Zone");
    GameObject* bomb = Obj("fuse2/Bomb");
    Ref<Bomb_Count_Down> fuse(bomb->GetComponent<Bomb_Count_Down>());
    auto* mover = bomb->GetComponent<MovingPlatform>();
    auto* anim = bomb->GetComponent<AnimatorComponent>();
    EXPECT_FALSE(fuse->enabled() || mover->enabled() || anim->enabled()) << "dormant";
    float startX = WorldPos(bomb).x;
    PlacePlayer(WorldPos(Obj("fuse2/Zone")) + Vec2{0, 0.6f});
    Run(0.2f);
    EXPECT_TRUE(zone->BombISon);
    EXPECT_TRUE(fuse->enabled() && mover->enabled() && anim->enabled());
    EXPECT_TRUE(anim->animator()->IsInState("Armed"));
    // The player leaves the zone, and the fuse and the rolling go on regardless.
    PlacePlayer({0, 0.6f});
    Run(1);
    // The bomb was armed somewhere in the 0.2 s run before, so it has rolled for 1.0 to 1.2 s: 2.0
    // to 2.4 units, which is 2.2 with a margin of 0.2.
    EXPECT_NEAR(startX - WorldPos(bomb).x, 2 * 1.1f, 0.2f) << "it rolls toward Point1 at 2 units a second";
    // Switched off by something else, it stays off: the zone does its part once.
    mover->SetEnabled(false);
    Run(0.3f);
    EXPECT_FALSE(mover->enabled());
    ASSERT_TRUE(RunUntil([&] { return !fuse; }, 3));
    Run(0.5f);
    EXPECT_TRUE(zone->BombISon) << "never cleared";
    Log::RemoveSink(sink);
    // GoogleTest evaluates the streamed part only on failure, so front() is not called on an empty
    // vector.
    EXPECT_TRUE(errors.empty()) << errors.front();
}

// A flash, debris, a shake of the camera and the sound; the effect clears itself away.
TEST_F(Explosives, TheBlastIsSeenHeardAndFelt) {
    Load("Level_Bombs.json");
    // The longer timed bomb lasts about 5.2 s, which leaves 2.3 s for its effect to clear. The
    // searches below go by name and would take a leftover effect for the new one.
    Run(7.5f);  // the timed bombs and their blasts are gone
    ASSERT_EQ(engine->Find("BombExplosion"), nullptr);
    sounds.clear();
    Ref<Bomb_Count_Down> bomb = Arm(Comp<Bomb_Count_Down>("fuse1/Bomb"), 0.1f);
    ASSERT_TRUE(RunUntil([&] { return !bomb; }, 1));
    Run(0.1f);
    EXPECT_EQ(SoundTimes("boom").size(), 1u);
    ASSERT_NE(engine->Find("BombExplosion"), nullptr);
    EXPECT_GT(engine->Find("BombExplosion/Debris0")->GetComponent<ParticleSystem>()->particleCount(), 0);
    EXPECT_GT(engine->Find("BombExplosion/Flash")->GetComponent<SpriteRenderer>()->color.a, 0.0f);
    EXPECT_GT(TweenSystem::Shake().ActiveCount(), 0u);
    Camera* cam = Comp<Camera>("camera");
    // Offset and rotation are added, so a frame in which one of them passes through zero still
    // counts as shaking.
    EXPECT_GT(cam->shakeOffset.Length() + std::fabs(cam->shakeRotation), 0.0f) << "the view shakes";
    Run(2.5f);
    EXPECT_EQ(engine->Find("BombExplosion"), nullptr) << "the effect is gone after its lifetime";
    // The shake has to put the view back exactly, not nearly.
    EXPECT_EQ(cam->shakeOffset.Length(), 0.0f);
}

}  // namespace
