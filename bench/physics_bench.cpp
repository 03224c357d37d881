// Cost of our physics layer over plain Box2D: N boxes and circles falling into a static
// container, stepped through PhysicsWorld (inside Engine::Frame) and, with the very same
// bodies, through a bare b2World. Prints time per step, the ratio, and heap allocations per
// step once settled. Measures only; asserts nothing.
#include <benchmark/benchmark.h>
#include <box2d/box2d.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <memory>
#include <vector>

#include "BuildPaths.hpp"
#include "engine/core/Engine.hpp"
#include "engine/physics/BoxCollider2D.hpp"
#include "engine/physics/CircleCollider2D.hpp"
#include "engine/physics/PhysicsWorld.hpp"
#include "engine/physics/Rigidbody2D.hpp"

// ---- allocation counter: every malloc-family call in the process ----

namespace {
// Relaxed order is enough: only the number matters, and no other data is published through it.
std::atomic<long> g_allocations{0};
long Allocations() { return g_allocations.load(std::memory_order_relaxed); }
}  // namespace

#if defined(__SANITIZE_ADDRESS__)
// The sanitizer owns malloc: no counting there.
constexpr bool kCounting = false;
#else
// Tells main whether the allocation columns mean anything.
constexpr bool kCounting = true;
extern "C" {
// The C library's own entry points. Calling plain malloc from the replacements below would only
// call them again, without end.
void* __libc_malloc(size_t n);
void* __libc_calloc(size_t n, size_t size);
void* __libc_realloc(void* p, size_t n);
void* malloc(size_t n) noexcept {
    g_allocations.fetch_add(1, std::memory_order_relaxed);
    return __libc_malloc(n);
}
void* calloc(size_t n, size_t size) noexcept {
    g_allocations.fetch_add(1, std::memory_order_relaxed);
    return __libc_calloc(n, size);
}
void* realloc(void* p, size_t n) noexcept {
    g_allocations.fetch_add(1, std::memory_order_relaxed);
    return __libc_realloc(p, n);
}
}
#endif

namespace {

// Both scenes advance by this same step, which is what makes their times and positions comparable.
constexpr float kDt = 0.02f;
constexpr int kWarmSteps = 250;  // 5 s: the pile has landed and mostly settled
constexpr int kMeasuredSteps = 250;

// Where the scene puts things; both sides build from this.
struct Layout {
    int n, cols, rows;
    float width, height;
    // Rows are rounded up so a part-filled last row still counts. 200 bodies give 20 columns, 10
    // rows and a container 18 by 14; 1000 give 40 columns, 25 rows and 34 by 26.
    explicit Layout(int count) : n(count) {
        cols = count <= 200 ? 20 : 40;
        rows = (count + cols - 1) / cols;
        width = static_cast<float>(cols) * 0.8f + 2.0f;
        height = static_cast<float>(rows) * 0.8f + 6.0f;
    }
    // Centres each row on x = 0 and starts 2 above the floor. With 20 columns, body 0 is at (-7.6,
    // 2.0) and body 20, the first of the shifted second row, at (-7.3, 2.8). The spacing of 0.8
    // leaves gaps between shapes 0.5 wide, so nothing overlaps at the start.
    pk::Vec2 BodyAt(int i) const {
        int c = i % cols, r = i / cols;
        // Every other row shifted, so the pile does not stack in neat columns.
        float shift = (r % 2) ? 0.3f : 0.0f;
        return {(static_cast<float>(c) - static_cast<float>(cols - 1) * 0.5f) * 0.8f + shift,
                2.0f + static_cast<float>(r) * 0.8f};
    }
    // The column count is even, so each column holds a single kind of shape.
    bool IsBox(int i) const { return i % 2 == 0; }
    struct Wall {
        pk::Vec2 pos, size;
    };
    // The floor's top lies at y = 0 and the side walls' inner faces at plus and minus half the
    // width. The floor is 2 wider than the container, so it reaches under both walls, each 1
    // thick. The top is open.
    std::vector<Wall> Walls() const {
        return {{{0, -0.5f}, {width + 2, 1}},
                {{-width * 0.5f - 0.5f, height * 0.5f}, {1, height}},
                {{width * 0.5f + 0.5f, height * 0.5f}, {1, height}}};
    }
};

struct LayerScene {
    // Must be declared before world, whose initializer installs the physics into this engine.
    pk::Engine engine{PK_CONTENT_DIR};
    pk::PhysicsWorld* world = &pk::PhysicsWorld::Install(engine);
    std::vector<pk::GameObject*> bodies;

    explicit LayerScene(const Layout& l) {
        for (auto& w : l.Walls()) {
            pk::GameObject* go = engine.CreateObject("Wall");
            go->transform()->SetPosition(w.pos);
            go->AddComponent<pk::BoxCollider2D>()->SetSize(w.size);
        }
        for (int i = 0; i < l.n; ++i) {
            pk::GameObject* go = engine.CreateObject("Body");
            go->transform()->SetPosition(l.BodyAt(i));
            go->AddComponent<pk::Rigidbody2D>();
            if (l.IsBox(i))
                go->AddComponent<pk::BoxCollider2D>()->SetSize({0.5f, 0.5f});
            else
                go->AddComponent<pk::CircleCollider2D>()->SetRadius(0.25f);
            bodies.push_back(go);
        }
    }
    // Runs a whole engine frame, so the measured time includes the engine's work around the
    // physics step.
    void Step() { engine.Frame(kDt); }
    pk::Vec2 Position(int i) const { return bodies[static_cast<size_t>(i)]->transform()->position(); }
};

// The same world by hand, built in the order our layer builds it: bodies first, then the
// container's static bodies, then fixtures, then the mass each body is given.
struct RawScene {
    b2World world{b2Vec2(0, -9.81f)};
    std::vector<b2Body*> bodies;

    // Friction and density here, like the damping below, have to match what the layer uses, or the
    // two sides would simulate different things. CreateFixture clones the shape, so the local one
    // may go out of scope.
    static void AddBox(b2Body* b, pk::Vec2 size) {
        float hx = size.x * 0.5f, hy = size.y * 0.5f;
        b2Vec2 corners[4] = {{-hx, -hy}, {hx, -hy}, {hx, hy}, {-hx, hy}};
        b2PolygonShape box;
        box.Set(corners, 4);
        b2FixtureDef fd;
        fd.shape = &box;
        fd.friction = 0.4f;
        fd.density = 1;
        b->CreateFixture(&fd);
    }
    // Gives the body a set mass and scales its inertia to suit. Box2D's inertia is about the
    // body's origin, so the part due to the centre's offset is taken off, the rest scaled, and the
    // offset part put back for the new mass. A 0.5 by 0.5 box of density 1 weighs 0.25; at mass 1
    // its inertia grows fourfold, from about 0.0104 to 0.0417.
    static void SetMass(b2Body* b, float mass) {
        b2MassData md;
        b->GetMassData(&md);
        b2Vec2 c = md.center;
        float centred = (md.I - md.mass * b2Dot(c, c)) * (mass / md.mass);
        md.mass = mass;
        md.I = centred + mass * b2Dot(c, c);
        b->SetMassData(&md);
    }
    explicit RawScene(const Layout& l) {
        for (int i = 0; i < l.n; ++i) {
            b2BodyDef def;
            def.type = b2_dynamicBody;
            pk::Vec2 p = l.BodyAt(i);
            def.position.Set(p.x, p.y);
            def.angularDamping = 0.05f;
            bodies.push_back(world.CreateBody(&def));
        }
        for (auto& w : l.Walls()) {
            // A b2BodyDef is static unless told otherwise, so the walls need no type.
            b2BodyDef def;
            def.position.Set(w.pos.x, w.pos.y);
            AddBox(world.CreateBody(&def), w.size);
        }
        for (int i = 0; i < l.n; ++i) {
            b2Body* b = bodies[static_cast<size_t>(i)];
            if (l.IsBox(i)) {
                AddBox(b, {0.5f, 0.5f});
            } else {
                b2CircleShape circle;
                circle.m_radius = 0.25f;
                b2FixtureDef fd;
                fd.shape = &circle;
                fd.friction = 0.4f;
                fd.density = 1;
                b->CreateFixture(&fd);
            }
            // Has to follow the fixtures: their density yields the mass and inertia being scaled,
            // and adding another one afterwards would make Box2D work the mass out again.
            SetMass(b, 1);
        }
    }
    // 8 velocity and 3 position iterations; the solver's cost and result both depend on them.
    void Step() { world.Step(kDt, 8, 3); }
    pk::Vec2 Position(int i) const {
        b2Vec2 p = bodies[static_cast<size_t>(i)]->GetPosition();
        return {p.x, p.y};
    }
};

// Builds and settles the scene before the timed loop, so neither set-up nor the first fall is
// measured. Scene needs a constructor from Layout and a Step method.
template <class Scene>
void RunScene(benchmark::State& state) {
    Layout layout(static_cast<int>(state.range(0)));
    Scene scene(layout);
    for (int i = 0; i < kWarmSteps; ++i) scene.Step();
    // Read after the warm-up, so buffers grown while the pile lands are left out. The counter
    // covers the whole process: 500 allocations over 250 steps are reported as 2 per step.
    long before = Allocations();
    for (auto _ : state) scene.Step();
    long after = Allocations();
    state.counters["bodies"] = layout.n;
    state.counters["allocs_per_step"] = static_cast<double>(after - before) / static_cast<double>(state.iterations());
}

void BM_OurLayer(benchmark::State& state) { RunScene<LayerScene>(state); }
void BM_RawBox2D(benchmark::State& state) { RunScene<RawScene>(state); }

// The iteration count is fixed so that both sides time the same stretch of the simulation, steps
// 251 to 500. The function names and body counts are what main looks the samples up by.
BENCHMARK(BM_OurLayer)->Arg(200)->Arg(1000)->Iterations(kMeasuredSteps)->Repetitions(5)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_RawBox2D)->Arg(200)->Arg(1000)->Iterations(kMeasuredSteps)->Repetitions(5)->Unit(benchmark::kMicrosecond);

// Keeps each single run's time per step and allocations for the summary.
class SummaryReporter : public benchmark::ConsoleReporter {
public:
    // Both lists grow together, one entry per repetition.
    struct Sample {
        std::vector<double> seconds;
        std::vector<double> allocs;
    };
    std::map<std::pair<std::string, int>, Sample> samples;

    // Lets the base class print its usual table, then files each run under its function name and
    // body count.
    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& r : runs) {
            // Repetitions also yield aggregate rows such as mean and median; taking those in would
            // count the same runs twice. The test for zero iterations guards the division below.
            if (r.run_type != Run::RT_Iteration || r.error_occurred || r.iterations == 0) continue;
            auto bodies = r.counters.find("bodies");
            auto allocs = r.counters.find("allocs_per_step");
            if (bodies == r.counters.end() || allocs == r.counters.end()) continue;
            Sample& s = samples[{r.run_name.function_name, static_cast<int>(bodies->second.value)}];
            // The accumulated time covers all iterations of the run: 0.05 s over 250 steps is
            // 0.0002 s per step.
            s.seconds.push_back(r.real_accumulated_time / static_cast<double>(r.iterations));
            s.allocs.push_back(allocs->second.value);
        }
    }
};

// Takes a copy because it sorts. Five runs give the third smallest; an even count gives the upper
// of the middle two, and an empty list gives 0.
double Median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[v.size() / 2];
}

// Both sides simulate the same thing: their bodies should end in the same places.
double MaxDrift(int n, int steps) {
    // Both scenes are built afresh from one layout, so body i is the same body on each side and
    // can be compared by index.
    Layout layout(n);
    LayerScene ours(layout);
    RawScene raw(layout);
    for (int i = 0; i < steps; ++i) {
        ours.Step();
        raw.Step();
    }
    double worst = 0;
    // Only the final positions are compared; a difference that arose and closed on the way does
    // not show.
    for (int i = 0; i < n; ++i) worst = std::max<double>(worst, pk::Vec2::Distance(ours.Position(i), raw.Position(i)));
    return worst;
}

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    SummaryReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    std::printf("\nphysics layer vs raw Box2D (median of runs, %d steps each after %d to settle)\n", kMeasuredSteps,
                kWarmSteps);
    std::printf("%6s %14s %14s %8s %16s %16s\n", "bodies", "ours us/step", "raw us/step", "ratio", "ours allocs/step",
                "raw allocs/step");
    for (int n : {200, 1000}) {
        auto ours = reporter.samples.find({"BM_OurLayer", n});
        auto raw = reporter.samples.find({"BM_RawBox2D", n});
        // A benchmark filter may leave out one side; there is no ratio then, so the row is
        // skipped.
        if (ours == reporter.samples.end() || raw == reporter.samples.end()) continue;
        double o = Median(ours->second.seconds), r = Median(raw->second.seconds);
        // Times are kept in seconds and shown in microseconds, hence the factor 1e6.
        std::printf("%6d %14.1f %14.1f %8.3f %16.3f %16.3f\n", n, o * 1e6, r * 1e6, r > 0 ? o / r : 0,
                    Median(ours->second.allocs), Median(raw->second.allocs));
    }
    std::printf("goal: ratio at most 1.15 at 200 bodies; no allocations per step of our own\n");
    if (!kCounting) std::printf("(allocations are not counted in a sanitizer build)\n");
    // Runs after the benchmarks, so these two extra worlds do not touch the timings. 300 steps of
    // 0.02 s are 6 s of simulated time.
    std::printf("same bodies on both sides: largest position difference after 300 steps, 200 bodies: %g\n",
                MaxDrift(200, 300));
    benchmark::Shutdown();
    return 0;
}
