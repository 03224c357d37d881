/*
 * Generates a physics-heavy scene, plays it through both the engine and a bare Box2D world, and
 * prints how long each took. The scene is written to a file that both sides load, and both are
 * advanced by the same number of steps, first as warm-up and then in alternating timed blocks. At
 * the end, bodies are matched by name to show how far the two simulations have drifted apart.
 * Body, contact and listener counts are printed too, as evidence that the two sides did comparable
 * work.
 */
#include "bench/suite/StressScene.hpp"

#include <box2d/box2d.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <nlohmann/json.hpp>
#include <stdexcept>

#include "bench/suite/BareWorld.hpp"
#include "bench/suite/Child.hpp"
#include "engine/core/Engine.hpp"
#include "engine/core/Registry.hpp"
#include "engine/physics/PhysicsWorld.hpp"

namespace pk {

// Counts what the scene's listeners hear, so the run shows contacts and triggers happened.
class StressProbe : public Component {
public:
    // Static, so that the probes across the scene add to the same totals and the report can read
    // them without finding a component. They are not reset, so events of the warm-up count as
    // well.
    static inline long collisions = 0, stays = 0, triggers = 0;
    void OnCollisionEnter2D(const Collision2D&) override { ++collisions; }
    void OnCollisionStay2D(const Collision2D&) override { ++stays; }
    void OnCollisionExit2D(const Collision2D&) override {}
    void OnTriggerEnter2D(Collider2D*) override { ++triggers; }
    void OnTriggerExit2D(Collider2D*) override {}
};

// Scene files name this type in their component lists; the bare world accepts the name and does
// nothing for it.
PK_REGISTER_COMPONENT(StressProbe, [](TypeBuilder<StressProbe>&) {});

}  // namespace pk

namespace pk::bench {

namespace {
using Clock = std::chrono::steady_clock;
using nlohmann::json;

constexpr int kBodies = 1000;
constexpr int kCols = 40;
constexpr float kSpacing = 0.8f;
// At 0.02 s a step, this is 2.4 s of simulated time before timing starts.
constexpr long kWarmSteps = 120;
constexpr int kBlocks = 10;
constexpr long kBlockSteps = 100;

json Box(float w, float h, bool trigger = false) {
    json c = {{"type", "BoxCollider2D"}, {"size", {w, h}}};
    if (trigger) c["isTrigger"] = true;
    return c;
}

// The object has a collider but no Rigidbody2D, which the bare world turns into a static body.
json Static(const std::string& name, float x, float y, json collider, const std::string& layer = "Default") {
    return {{"name", name}, {"layer", layer}, {"position", {x, y}}, {"components", json::array({std::move(collider)})}};
}

// Adds up the time of the fixed steps and of the solver within them. Start marks are always taken,
// but time is added only while on is set, which leaves the warm-up out.
class StepTimer : public FrameProbe, public PhysicsWorld::SolverProbe {
public:
    bool on = false;
    double fixed = 0, solver = 0;
    void FixedStepBegin() override { t0_ = Clock::now(); }
    void FixedStepEnd() override {
        if (on) fixed += std::chrono::duration<double>(Clock::now() - t0_).count();
    }
    void SolverBegin() override { s0_ = Clock::now(); }
    void SolverEnd() override {
        if (on) solver += std::chrono::duration<double>(Clock::now() - s0_).count();
    }

private:
    Clock::time_point t0_, s0_;
};
}  // namespace

namespace {
// A churned pile: every body awake and resting on others, the solver's worst case.
json PileObjects() {
    // Rounds up, so a part-filled last row would still count: 1000 bodies in 40 columns make 25
    // rows. Width and height then both come to 34.
    const int rows = (kBodies + kCols - 1) / kCols;
    const float width = static_cast<float>(kCols) * kSpacing + 2.0f;
    const float height = static_cast<float>(rows) * kSpacing + 14.0f;
    json objects = json::array();
    // One unit high and centred at -0.5, so its top surface is at y = 0. The walls are likewise
    // centred half a unit outside the pile's width.
    objects.push_back(Static("Ground", 0, -0.5f, Box(width + 2, 1)));
    objects.push_back(Static("WallLeft", -width * 0.5f - 0.5f, height * 0.5f, Box(1, height)));
    objects.push_back(Static("WallRight", width * 0.5f + 0.5f, height * 0.5f, Box(1, height)));
    // Trigger strips at heights 2.5, 6.5 and 10.5, which falling bodies pass through.
    for (int i = 0; i < 3; ++i) {
        json strip = Static("Strip" + std::to_string(i), 0, 2.5f + 4.0f * static_cast<float>(i), Box(width, 0.4f, true),
                            "Trigger");
        strip["components"].push_back({{"type", "StressProbe"}});
        objects.push_back(std::move(strip));
    }
    // A kinematic bar is not moved by what hits it, so it keeps turning at 45 degrees a second and
    // stirs the pile.
    objects.push_back(
        {{"name", "Paddle"},
         {"position", {0, 5.0f}},
         {"components", json::array({{{"type", "Rigidbody2D"}, {"bodyType", "Kinematic"}, {"angularVelocity", 45}},
                                     Box(8.0f, 0.3f)})}});
    for (int i = 0; i < kBodies; ++i) {
        int c = i % kCols, r = i / kCols;
        // Odd rows are shifted sideways, so bodies land off-centre on those below instead of
        // stacking in neat columns.
        float shift = (r % 2) ? 0.3f : 0.0f;
        // Centres the columns on x = 0: they run from -15.6 to 15.6, or to 15.9 in shifted rows,
        // inside walls whose faces are at 17 either way.
        float x = (static_cast<float>(c) - static_cast<float>(kCols - 1) * 0.5f) * kSpacing + shift;
        float y = 10.0f + static_cast<float>(r) * kSpacing;
        json comps = json::array({{{"type", "Rigidbody2D"}, {"mass", 1.0}}});
        if (i % 2 == 0)
            comps.push_back(Box(0.5f, 0.5f));
        else
            comps.push_back({{"type", "CircleCollider2D"}, {"radius", 0.25}});
        // One body in ten listens for contacts, 100 in all, so dispatching events to listeners is
        // part of the engine's measured work.
        if (i % 10 == 0) comps.push_back({{"type", "StressProbe"}});
        objects.push_back(
            {{"name", "Body" + std::to_string(i)}, {"position", {x, y}}, {"components", std::move(comps)}});
    }
    return objects;
}

// Bodies flying about a closed box without gravity, bouncing off each other and the walls
// and crossing trigger strips: contacts begin and end all the time.
json FlightObjects() {
    const float w = 44, h = 32;
    json objects = json::array();
    objects.push_back(Static("Ground", 0, -0.5f, Box(w + 2, 1)));
    objects.push_back(Static("Ceiling", 0, h + 0.5f, Box(w + 2, 1)));
    objects.push_back(Static("WallLeft", -w * 0.5f - 0.5f, h * 0.5f, Box(1, h)));
    objects.push_back(Static("WallRight", w * 0.5f + 0.5f, h * 0.5f, Box(1, h)));
    for (int i = 0; i < 4; ++i) {
        json strip =
            Static("Strip" + std::to_string(i), 0, 4.0f + 8.0f * static_cast<float>(i), Box(w, 0.4f, true), "Trigger");
        strip["components"].push_back({{"type", "StressProbe"}});
        objects.push_back(std::move(strip));
    }
    const int cols = 40;
    for (int i = 0; i < kBodies; ++i) {
        int c = i % cols, r = i / cols;
        // The grid has to start inside the box: x runs from -20.475 to 20.475 between walls at 22
        // either way, and y from 1.5 to 30.3 under a ceiling at 32.
        float x = (static_cast<float>(c) - static_cast<float>(cols - 1) * 0.5f) * 1.05f;
        float y = 1.5f + static_cast<float>(r) * 1.2f;
        float a = static_cast<float>(i) * 2.39996f;  // the golden angle: directions spread evenly
        // Every body starts at speed 4 and differs only in direction. Gravity is off, so they do
        // not settle on the ground.
        json comps = json::array({{{"type", "Rigidbody2D"},
                                   {"mass", 1.0},
                                   {"gravityScale", 0.0},
                                   {"velocity", {4.0f * std::cos(a), 4.0f * std::sin(a)}}}});
        json shape = i % 2 == 0 ? Box(0.5f, 0.5f) : json{{"type", "CircleCollider2D"}, {"radius", 0.25}};
        // Box2D by default takes the larger bounciness and the geometric mean of the frictions, so
        // setting these on the bodies is enough for the walls too: 1 against 0 gives 1, and 0
        // against 0.4 gives 0.
        shape["bounciness"] = 1.0;
        shape["friction"] = 0.0;
        comps.push_back(std::move(shape));
        if (i % 10 == 0) comps.push_back({{"type", "StressProbe"}});
        objects.push_back(
            {{"name", "Body" + std::to_string(i)}, {"position", {x, y}}, {"components", std::move(comps)}});
    }
    return objects;
}
}  // namespace

std::string WriteStressScene(const std::string& folder, StressKind kind) {
    std::string name = kind == StressKind::Pile ? "StressPile" : "StressFlight";
    json objects = kind == StressKind::Pile ? PileObjects() : FlightObjects();
    std::string path = folder + "/" + name + ".json";
    std::ofstream out(path);
    out << json{{"name", name}, {"objects", std::move(objects)}}.dump(1);
    // Writing to a stream that failed to open leaves it failed, so this one check also covers a
    // file that could not be created.
    if (!out) throw std::runtime_error("cannot write " + path);
    return path;
}

int StressMain(const std::string& contentDir, StressKind kind) {
    std::string dir = MakeTempDir("stress");
    std::string path = WriteStressScene(dir, kind);

    Engine engine(contentDir);
    // Physics has to be installed before the scene with its colliders is loaded.
    PhysicsWorld& physics = PhysicsWorld::Install(engine);
    std::string err;
    if (!engine.scenes().LoadNow(path, &err)) {
        std::fprintf(stderr, "stress: %s\n", err.c_str());
        RemoveTree(dir);
        return 2;
    }
    BareWorld bare(path);
    // Both sides have read the scene by now, so the folder can go before the long part starts.
    RemoveTree(dir);

    StepTimer timer;
    engine.SetProbe(&timer);
    physics.SetSolverProbe(&timer);
    const float frame = 1.0f / 60.0f;
    // The engine is driven by frames but compared by steps, so this runs frames until the physics
    // counter has moved far enough. Frames last 1/60 s and steps 0.02 s, so 100 steps take about
    // 120 frames. The frame count is returned for the game time printed later.
    auto stepOurs = [&](long steps) {
        long target = physics.stepCount() + steps;
        long frames = 0;
        while (physics.stepCount() < target) {
            engine.Frame(frame);
            ++frames;
        }
        return frames;
    };
    // Both sides get the same warm-up; a difference in steps here would show up as drift at the
    // end.
    stepOurs(kWarmSteps);
    bare.Step(kWarmSteps);

    double ours = 0, raw = 0;
    long frames = 0;
    timer.on = true;
    // Alternating short blocks lets a slow spell of the machine fall on both sides rather than on
    // one. The engine's time covers whole frames, not just its physics.
    for (int b = 0; b < kBlocks; ++b) {
        auto t0 = Clock::now();
        frames += stepOurs(kBlockSteps);
        auto t1 = Clock::now();
        bare.Step(kBlockSteps);
        auto t2 = Clock::now();
        ours += std::chrono::duration<double>(t1 - t0).count();
        raw += std::chrono::duration<double>(t2 - t1).count();
    }
    timer.on = false;
    const long steps = kBlocks * kBlockSteps;

    // Both sides simulate the same bodies: where did they end up?
    double drift = 0;
    int compared = 0;
    for (auto& go : engine.objects()) {
        b2Body* b = bare.BodyOf(go->name());
        // Objects the bare world has no body for, and those that are static or kinematic, are not
        // compared.
        if (!b || b->GetType() != b2_dynamicBody) continue;
        Vec2 p = go->transform()->position();
        // Keeps the largest distance between any matched pair, not an average.
        drift = std::max<double>(drift, std::hypot(p.x - b->GetPosition().x, p.y - b->GetPosition().y));
        ++compared;
    }
    int awake = 0;
    // Sleeping bodies cost the solver little, so this count shows whether the load lasted to the
    // end.
    for (b2Body* b = physics.box2d().GetBodyList(); b; b = b->GetNext())
        awake += b->IsAwake() && b->GetType() == b2_dynamicBody;

    std::printf("bodies %d\nbare_bodies %d\nfixtures %d\nbare_fixtures %d\n", physics.box2d().GetBodyCount(),
                bare.world().GetBodyCount(), BareWorld::FixtureCount(physics.box2d()),
                BareWorld::FixtureCount(bare.world()));
    std::printf("awake_at_end %d\ncontacts_at_end %d\n", awake, physics.box2d().GetContactCount());
    std::printf("steps %ld\nframes %ld\nours_seconds %.9f\nbare_seconds %.9f\n", steps, frames, ours, raw);
    std::printf("fixed_seconds %.9f\nsolver_seconds %.9f\n", timer.fixed, timer.solver);
    std::printf("game_seconds %.9f\n", static_cast<double>(frames) * frame);
    std::printf("collision_enters %ld\ncollision_stays %ld\ntrigger_enters %ld\n", StressProbe::collisions,
                StressProbe::stays, StressProbe::triggers);
    std::printf("compared %d\ndrift %.9g\n", compared, drift);
    // The timer is declared after the engine and so is destroyed before it; the probes are
    // detached first so that neither the engine nor the physics is left holding a dead pointer.
    engine.SetProbe(nullptr);
    physics.SetSolverProbe(nullptr);
    return 0;
}

}  // namespace pk::bench
