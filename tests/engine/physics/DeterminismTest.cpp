#include <gtest/gtest.h>
#include <sys/wait.h>

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "BuildPaths.hpp"
#include "engine/core/Cores.hpp"
#include "engine/core/Engine.hpp"
#include "engine/physics/Collider2D.hpp"
#include "engine/physics/PhysicsWorld.hpp"
#include "engine/physics/Rigidbody2D.hpp"

using namespace pk;

namespace {

// FNV-1a over exact bit patterns: two runs hash alike only if every float came out the same.
struct Hash {
    uint64_t value = 14695981039346656037ull;
    void Bytes(const void* p, size_t n) {
        for (size_t i = 0; i < n; ++i) value = (value ^ static_cast<const unsigned char*>(p)[i]) * 1099511628211ull;
    }
    void Float(float f) {
        uint32_t bits = std::bit_cast<uint32_t>(f);
        Bytes(&bits, sizeof bits);
    }
    void Point(Vec2 v) {
        Float(v.x);
        Float(v.y);
    }
    void Text(const std::string& s) { Bytes(s.data(), s.size() + 1); }
    void Number(long n) { Bytes(&n, sizeof n); }
};

Hash* runHash = nullptr;  // the run in progress
int runEnters = 0;

// Kicks its body upwards when it hits something hard, and adds every contact it is told
// about to the run's hash: a listener that changes the world makes the order and timing of
// contact delivery part of the outcome.
class DeterminismBumper : public Component {
public:
    float kick = 1;
    void OnCollisionEnter2D(const Collision2D& c) override {
        ++runEnters;
        if (runHash) {
            runHash->Number(engine().clock().frameCount);
            runHash->Text(name() + ">" + c.collider->name());
            for (const ContactPoint2D& p : c.contacts) {
                runHash->Point(p.point);
                runHash->Point(p.normal);
                runHash->Float(p.normalImpulse);
            }
            runHash->Point(c.relativeVelocity);
        }
        if (c.relativeVelocity.SqrLength() > 4)
            if (Rigidbody2D* rb = GetComponent<Rigidbody2D>()) rb->AddForce({0, kick}, ForceMode2D::Impulse);
    }
    void OnCollisionExit2D(const Collision2D& c) override {
        if (runHash) runHash->Text(name() + "<" + c.collider->name());
    }
};
PK_REGISTER_COMPONENT(DeterminismBumper,
                      [](TypeBuilder<DeterminismBumper>& t) { t.Field("kick", &DeterminismBumper::kick); });

constexpr int kFrames = 3600;  // a minute at 60 frames a second: 3000 physics steps
const char* const kHashFileVariable = "PK_DETERMINISM_HASH_FILE";

struct Outcome {
    uint64_t hash = 0;
    int enters = 0;       // collision enters the listeners were told of
    float ballReach = 0;  // how far right the ball got
};

// Loads the fixture scene through the frame loop, as the game loads a level (its prefabs
// read on the worker pool), then runs a minute of frames and hashes every body's pose and
// velocity each frame. nudge moves the ball right as the scene wakes, before any step.
Outcome RunScene(float nudge = 0) {
    Engine e{PK_TEST_DATA_DIR "/content"};
    PhysicsWorld::Install(e);
    std::vector<Rigidbody2D*> bodies;
    GameObject* ball = nullptr;
    e.scenes().onSceneLoaded = [&](const SceneInfo&) {
        for (auto& go : e.objects())
            if (auto* rb = go->GetComponent<Rigidbody2D>(); rb && rb->bodyType() == RigidbodyType2D::Dynamic)
                bodies.push_back(rb);
        for (Rigidbody2D* rb : bodies)
            if (rb->gameObject()->name() == "Ball") ball = rb->gameObject();
        if (ball) ball->transform()->Translate({nudge, 0});
    };
    e.scenes().LoadSceneFile(e.ContentPath("scenes/Determinism.json"));
    for (int i = 0; i < 10 && bodies.empty(); ++i) e.Frame(1.0f / 60);
    EXPECT_EQ(bodies.size(), 21u) << "the scene did not load";
    if (!ball) return {};
    const float startX = ball->transform()->position().x;
    float furthest = startX;
    Hash hash;
    runHash = &hash;
    runEnters = 0;
    for (int f = 0; f < kFrames; ++f) {
        e.Frame(1.0f / 60);
        for (Rigidbody2D* rb : bodies) {
            hash.Point(rb->transform()->position());
            hash.Float(rb->transform()->rotation());
            hash.Point(rb->velocity());
            hash.Float(rb->angularVelocity());
        }
        furthest = std::max(furthest, ball->transform()->position().x);
    }
    runHash = nullptr;
    return {hash.value, runEnters, furthest - startX};
}

TEST(PhysicsDeterminism, TwoRunsInOneProcessHashAlikeAndANudgeShowsInTheHash) {
    Outcome a = RunScene(), b = RunScene();
    EXPECT_EQ(a.hash, b.hash);
    EXPECT_GT(a.ballReach, 15) << "the ball should roll down the ramp and along the ground to the crates";
    EXPECT_GT(a.enters, 50) << "the bodies should keep running into each other";
    EXPECT_NE(RunScene(1e-4f).hash, a.hash);
    // Spawned by AFreshProcessHashesAlike: report the hash and the pool size in use.
    if (const char* path = std::getenv(kHashFileVariable)) std::ofstream(path) << a.hash << " " << WorkerThreads();
}

TEST(PhysicsDeterminism, OneAndFourWorkerThreadsHashAlike) {
    SetWorkerThreads(1);
    Outcome one = RunScene();
    SetWorkerThreads(4);
    Outcome four = RunScene();
    SetWorkerThreads(0);
    EXPECT_EQ(one.hash, four.hash);
}

// The child runs the test above with the pool size from the environment, as a run of the
// game would be told it; a value that is not a whole number from 1 leaves the default.
TEST(PhysicsDeterminism, AFreshProcessHashesAlike) {
    SetWorkerThreads(1);
    const uint64_t here = RunScene().hash;
    SetWorkerThreads(0);
    const int byDefault = std::clamp(UsableCores(), 1, 8);
    const std::string self = std::filesystem::read_symlink("/proc/self/exe").string();
    const std::pair<const char*, int> pools[] = {{"1", 1}, {"4", 4}, {"abc", byDefault}, {"0", byDefault}};
    for (auto [variable, threads] : pools) {
        const std::string file = ::testing::TempDir() + "/determinism_hash_" + variable;
        std::filesystem::remove(file);
        const std::string cmd = std::string(kHashFileVariable) + "=" + file + " PK_WORKER_THREADS=" + variable + " " +
                                self + " --gtest_filter=PhysicsDeterminism.TwoRunsInOneProcess* >/dev/null 2>&1";
        int status = std::system(cmd.c_str());
        ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << cmd;
        uint64_t there = 0;
        int theirThreads = 0;
        std::ifstream in(file);
        ASSERT_TRUE(in >> there >> theirThreads) << "no hash from " << cmd;
        EXPECT_EQ(theirThreads, threads) << "PK_WORKER_THREADS=" << variable;
        EXPECT_EQ(there, here) << "a fresh process with PK_WORKER_THREADS=" << variable;
    }
}

}  // namespace
