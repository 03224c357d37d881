/*
 * Plays one run of the game with timers hooked into its frame loop, engine systems and physics
 * solver, then prints the totals as key and value lines. The command line is split between the
 * timers and the game, and the timers are passed in as the run's observer. The first frame
 * attaches the probes, a later or the same frame starts the span once the warm-up steps are done,
 * and the span ends at a frame's end or when the run does. Inner brackets gather raw ticks, which
 * become seconds only when the span closes.
 */
#include "bench/suite/Measure.hpp"

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>
#if defined(__x86_64__) || defined(__i386__)
#include <x86intrin.h>
#endif

#include "app/Options.hpp"
#include "app/RunObserver.hpp"
#include "app/Runner.hpp"
#include "bench/alloc/AllocCounter.hpp"
#include "engine/core/Engine.hpp"
#include "engine/physics/PhysicsWorld.hpp"
#include "engine/render/RenderSystem.hpp"
#include "engine/tween/TweenSystem.hpp"

namespace pk::bench {

namespace {
using Clock = std::chrono::steady_clock;

double Since(Clock::time_point t) { return std::chrono::duration<double>(Clock::now() - t).count(); }

// The step's brackets read the time stamp counter: a few nanoseconds, where the system clock
// costs tens inside a virtual machine, and the solver's bracket sits inside the step's. Ticks
// become seconds by the rate seen over the whole measured span.
uint64_t Ticks() {
#if defined(__x86_64__) || defined(__i386__)
    return __rdtsc();
#else
    return static_cast<uint64_t>(
        std::chrono::duration_cast<std::chrono::nanoseconds>(Clock::now().time_since_epoch()).count());
#endif
}

struct Sample {
    double cpu;
    int drawCalls, textureSwitches;
    long allocs;       // on the game thread, from the start of the frame to its present
    long otherAllocs;  // on other threads (audio, device polling) meanwhile
};

// Watches the run: the frame loop (RunObserver), the parts of each frame (FrameProbe) and
// Box2D's share of each physics step (SolverProbe).
class Timers : public app::RunObserver, public FrameProbe, public PhysicsWorld::SolverProbe {
public:
    // A steps or frames limit of 0 means that limit is off; with both at 0 the run goes on until
    // the game itself ends.
    long warmupSteps = 0, steps = 0, frames = 0;
    std::string loadScene;
    bool samples = false, breakdown = false, reportSlow = false;

    // The span starts here, on a frame's edge, so it holds whole frames only. done_ keeps it from
    // starting again after it was stopped. The frame's own marks are taken last, so the attaching
    // and any scene load fall outside them.
    void FrameBegin(Engine& e) override {
        if (!engine_) Attach(e);
        if (!measuring_ && !done_ && physics_->stepCount() >= warmupSteps) StartMeasuring();
        frameStart_ = Clock::now();
        frameAllocs_ = pk_alloc_count();
        frameAllocsThread_ = pk_alloc_count_thread();
    }

    void FrameDone(Engine& e) override {
        if (!measuring_) return;
        // Read before the bookkeeping below, so reporting and storing samples do not count as the
        // frame's time.
        double cpu = Since(frameStart_);
        wall_ += cpu;
        if (reportSlow && cpu > 1.0 / 60.0)
            std::fprintf(stderr, "slow frame %ld at %.3f s of game time: %.2f ms, %ld allocations\n", framesMeasured_,
                         e.clock().time, cpu * 1e3, pk_alloc_count_thread() - frameAllocsThread_);
        game_ += e.clock().unscaledDeltaTime;
        ++framesMeasured_;
        if (samples) {
            // Without a render system the draw figures stay 0 and the time and allocation figures
            // still count.
            const FrameStats* st = render_ ? &render_->stats() : nullptr;
            // The other threads' share is the process total less this thread's: if the total grew
            // by 12 and this thread made 9, the others made 3.
            samples_.push_back({cpu, st ? st->drawCalls : 0, st ? st->textureSwitches : 0,
                                pk_alloc_count_thread() - frameAllocsThread_,
                                (pk_alloc_count() - frameAllocs_) - (pk_alloc_count_thread() - frameAllocsThread_)});
        }
        // Limits are checked at the end of a frame, so the step count can pass its limit if the
        // last frame ran several steps. The printed count is the one actually reached.
        bool enough =
            (steps > 0 && physics_->stepCount() - stepsAtStart_ >= steps) || (frames > 0 && framesMeasured_ >= frames);
        if (enough) {
            StopMeasuring();
            e.Quit();
        }
    }

    void FixedStepBegin() override {
        // The measuring flag changes at frame edges or in Finish, so a bracket opened within a
        // frame is closed under the same setting.
        if (measuring_) fixedStart_ = Ticks();
    }
    void FixedStepEnd() override {
        if (measuring_) fixedTicks_ += Ticks() - fixedStart_;
    }
    // Solver time is nested within the fixed step's time, so the two figures overlap and must not
    // be added up.
    void SolverBegin() override {
        if (measuring_) solverStart_ = Ticks();
    }
    void SolverEnd() override {
        if (measuring_) solverTicks_ += Ticks() - solverStart_;
    }
    void SystemBegin(const EngineSystem& s, SystemStage stage) override {
        if (!measuring_) return;
        // One start mark serves all systems, so timed hooks must not nest.
        if ((stage == SystemStage::Update && &s == tweens_) || breakdown) systemStart_ = Ticks();
    }
    void SystemEnd(const EngineSystem& s, SystemStage stage) override {
        if (!measuring_) return;
        // The tween system's Update goes to its own total even in a breakdown, so it does not
        // appear among the parts. Other hooks are summed under keys such as "Render.EndFrame", in
        // ticks until the span closes.
        if (stage == SystemStage::Update && &s == tweens_)
            tweenTicks_ += Ticks() - systemStart_;
        else if (breakdown)
            parts_[std::string(s.Name()) + "." + kStages[static_cast<int>(stage)]] +=
                static_cast<double>(Ticks() - systemStart_);
    }

    // Closes a span still open when the game ended before reaching a limit; without this the tick
    // totals would never be turned into seconds.
    void Finish() {
        if (measuring_) StopMeasuring();
        Print();
    }

private:
    void Attach(Engine& e) {
        engine_ = &e;
        // Per-system marks only where they are read: the tween system's Update (or all of
        // them for a breakdown), never inside the step being timed.
        systemStages = breakdown ? ~0u : 1u << static_cast<unsigned>(SystemStage::Update);
        physics_ = e.GetSystem<PhysicsWorld>();
        tweens_ = e.GetSystem<TweenSystem>();
        render_ = e.GetSystem<RenderSystem>();
        // The warm-up and the step limit both read the physics step counter, so a run without
        // physics cannot be measured.
        if (!physics_) {
            std::fprintf(stderr, "measure: the run has no physics world\n");
            std::exit(2);
        }
        // A load run times just this one call. Control then falls through to the count below, so
        // the object figures describe the newly loaded scene.
        if (!loadScene.empty()) {
            std::string err;
            auto t = Clock::now();
            bool ok = e.scenes().LoadNow(loadScene, &err);
            load_ = Since(t);
            if (!ok) {
                std::fprintf(stderr, "measure: %s\n", err.c_str());
                std::exit(2);
            }
            // Marks the run finished before any span began, so neither FrameBegin nor Finish
            // treats it as a measured one.
            done_ = true;
            e.Quit();
        }
        Count(e);
        e.SetProbe(this);
        physics_->SetSolverProbe(this);
    }

    void Count(Engine& e) {
        for (auto& go : e.objects()) {
            // Objects already destroyed may still be in the list and are left out of the count.
            if (go->destroyed()) continue;
            ++objects_;
            components_ += static_cast<long>(go->components().size());
        }
        bodies_ = physics_->bodyCount();
    }

    void StartMeasuring() {
        measuring_ = true;
        // Tracing is switched on only when the variable's value begins with 1.
        if (const char* e = std::getenv("PK_ALLOC_TRACE"); e && *e == '1') pk_alloc_trace(1);
        stepsAtStart_ = physics_->stepCount();
        spanClock_ = Clock::now();
        spanTicks_ = Ticks();
        // Until the span closes these two hold the starting counts; StopMeasuring replaces them
        // with the differences.
        allocs_ = pk_alloc_count();
        allocsThread_ = pk_alloc_count_thread();
    }

    void StopMeasuring() {
        pk_alloc_trace(0);
        const uint64_t ticks = Ticks() - spanTicks_;
        const double seconds = Since(spanClock_);
        // The rate comes from the whole span: 2 seconds over 6 billion ticks is a third of a
        // nanosecond each, so 1.5 billion ticks in the fixed step read as 0.5 s. An empty span
        // gives 0 instead of dividing by zero.
        const double perTick = ticks > 0 ? seconds / static_cast<double>(ticks) : 0;
        fixed_ = static_cast<double>(fixedTicks_) * perTick;
        solver_ = static_cast<double>(solverTicks_) * perTick;
        tween_ = static_cast<double>(tweenTicks_) * perTick;
        // The parts are converted in place, so this must run once per span; both callers check
        // measuring_ first, and it is cleared just below.
        for (auto& [_, part] : parts_) part *= perTick;
        measuring_ = false;
        done_ = true;
        allocs_ = pk_alloc_count() - allocs_;
        allocsThread_ = pk_alloc_count_thread() - allocsThread_;
        stepsMeasured_ = physics_->stepCount() - stepsAtStart_;
    }

    void Print() const {
        std::printf("objects %ld\ncomponents %ld\nbodies %d\n", objects_, components_, bodies_);
        // A load run has no frames to report, so its output ends after the load time.
        if (!loadScene.empty()) {
            std::printf("load_seconds %.9f\n", load_);
            return;
        }
        std::printf("frames %ld\nsteps %ld\nwall_seconds %.9f\ngame_seconds %.9f\n", framesMeasured_, stepsMeasured_,
                    wall_, game_);
        std::printf("fixed_seconds %.9f\nsolver_seconds %.9f\ntween_seconds %.9f\n", fixed_, solver_, tween_);
        std::printf("allocs %ld\nallocs_game_thread %ld\n", allocs_, allocsThread_);
        if (samples) PrintSamples();
        // Where the frames went, by system hook (the rest is components, routines and loads).
        for (auto& [name, seconds] : parts_) std::printf("part.%s %.9f\n", name.c_str(), seconds);
    }

    // Figures of the frames after the first second, which loads and warms the caches.
    void PrintSamples() const {
        // Sixty frames make one second at 60 frames per second.
        const size_t skip = 60;
        // A run too short to leave any frame after the skipped ones prints no sample figures. This
        // also guarantees that the sorted list below is not empty when its last element is read.
        if (samples_.size() <= skip) return;
        std::vector<double> cpu;
        double firstMax = 0;
        long over = 0, allocs = 0, others = 0, calls = 0, switches = 0;
        int maxCalls = 0;
        for (size_t i = 0; i < samples_.size(); ++i) {
            const Sample& s = samples_[i];
            if (i < skip) {
                // The skipped frames still give their slowest one, so a hitch at the start is
                // reported apart from the rest.
                firstMax = std::max(firstMax, s.cpu);
                continue;
            }
            cpu.push_back(s.cpu);
            if (s.cpu > 1.0 / 60.0) ++over;
            allocs += s.allocs;
            others += s.otherAllocs;
            calls += s.drawCalls;
            switches += s.textureSwitches;
            maxCalls = std::max(maxCalls, s.drawCalls);
        }
        std::sort(cpu.begin(), cpu.end());
        // Picks a value from the sorted times by rank: with 200 frames, 0.5 reads index 100 and
        // 0.99 index 198. The min keeps a q of 1 inside the list.
        auto at = [&](double q) {
            return cpu[std::min(cpu.size() - 1, static_cast<size_t>(q * static_cast<double>(cpu.size())))];
        };
        double n = static_cast<double>(cpu.size());
        std::printf("sampled_frames %zu\nframe_p50 %.9f\nframe_p99 %.9f\nframe_max %.9f\nfirst_second_max %.9f\n",
                    cpu.size(), at(0.5), at(0.99), cpu.back(), firstMax);
        std::printf("frames_over_budget %ld\nallocs_per_frame %.6f\nallocs_sampled %ld\nallocs_other_threads %ld\n",
                    over, static_cast<double>(allocs) / n, allocs, others);
        std::printf("draw_calls %.3f\ndraw_calls_max %d\ntexture_switches %.3f\n", static_cast<double>(calls) / n,
                    maxCalls, static_cast<double>(switches) / n);
    }

    // Indexed by the numeric value of SystemStage, so the names must stay in the order of that
    // enum.
    static constexpr const char* kStages[] = {"BeginFrame", "FixedStep", "Update", "EndFrame"};
    std::map<std::string, double> parts_;
    Engine* engine_ = nullptr;
    PhysicsWorld* physics_ = nullptr;
    // Used only to recognise the system by address in the hooks.
    const EngineSystem* tweens_ = nullptr;
    RenderSystem* render_ = nullptr;
    bool measuring_ = false, done_ = false;
    long stepsAtStart_ = 0, stepsMeasured_ = 0, framesMeasured_ = 0;
    long objects_ = 0, components_ = 0;
    int bodies_ = 0;
    double wall_ = 0, game_ = 0, fixed_ = 0, solver_ = 0, tween_ = 0, load_ = 0;
    long allocs_ = 0, allocsThread_ = 0, frameAllocs_ = 0, frameAllocsThread_ = 0;
    Clock::time_point frameStart_, spanClock_;
    uint64_t fixedStart_ = 0, solverStart_ = 0, systemStart_ = 0, spanTicks_ = 0;
    uint64_t fixedTicks_ = 0, solverTicks_ = 0, tweenTicks_ = 0;
    std::vector<Sample> samples_;
};

// Text that is not a number becomes 0, which for a limit means none.
long ToLong(const std::string& s) { return std::strtol(s.c_str(), nullptr, 10); }
}  // namespace

// Arguments before "--" set up the timers and those after it go to the game untouched: "--steps
// 500 -- --content x" stops after 500 steps and passes on two arguments. Usage errors return 2;
// otherwise the game's own exit code is both printed and returned.
int MeasureMain(const std::vector<std::string>& args) {
    Timers timers;
    std::vector<std::string> gameArgs;
    bool rest = false;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        if (rest) {
            gameArgs.push_back(a);
            continue;
        }
        // An option that needs a value but stands last matches no branch and ends in the error
        // below.
        bool hasValue = i + 1 < args.size();
        if (a == "--")
            rest = true;
        else if (a == "--warmup-steps" && hasValue)
            timers.warmupSteps = ToLong(args[++i]);
        else if (a == "--steps" && hasValue)
            timers.steps = ToLong(args[++i]);
        else if (a == "--frames" && hasValue)
            timers.frames = ToLong(args[++i]);
        else if (a == "--load-scene" && hasValue)
            timers.loadScene = args[++i];
        else if (a == "--frame-samples")
            timers.samples = true;
        else if (a == "--breakdown")
            timers.breakdown = true;
        else if (a == "--report-slow")
            timers.reportSlow = true;  // frames over 16.7 ms, to stderr
        else {
            std::fprintf(stderr, "measure: unknown or incomplete option %s\n", a.c_str());
            return 2;
        }
    }
    app::Options o;
    std::string error;
    if (!app::ParseOptions(gameArgs, o, error)) {
        std::fprintf(stderr, "measure: %s\n", error.c_str());
        return 2;
    }
    if (o.dataDir.empty() || o.contentDir.empty()) {
        std::fprintf(stderr, "measure: give the game --data-dir and --content\n");
        return 2;
    }
    std::filesystem::create_directories(o.dataDir);
    // The run keeps a pointer to the timers, so they are declared before it and outlive it.
    o.observer = &timers;
    int code = app::RunGame(o, o.contentDir, o.dataDir);
    timers.Finish();
    std::printf("exit_code %d\n", code);
    return code;
}

}  // namespace pk::bench
