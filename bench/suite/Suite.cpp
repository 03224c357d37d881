/*
 * Runs each benchmark in a child process, reads the figures it reports by key and turns them into
 * rows of the table, with a verdict where a goal is set. HeadlessSuite plays all the levels first,
 * because the busiest and the largest, picked from those results, are what its allocation and load
 * sections measure. WindowSuite and StartSuite are separate entry points that share the small
 * formatting helpers. A child that fails ends the suite with an exception, while a missed goal
 * only changes its row.
 */
#include "bench/suite/Suite.hpp"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <stdexcept>
#include <vector>

#include "bench/suite/Child.hpp"
#include "bench/suite/LevelCatalog.hpp"
#include "bench/suite/Report.hpp"
#include "bench/suite/Startup.hpp"
#include "engine/core/SceneManager.hpp"

namespace pk::bench {

namespace {
// Odd run counts leave one run exactly in the middle: index 1 of 3 sorted runs, index 3 of 7.
constexpr int kLevelRuns = 3;
constexpr int kLoadRuns = 7;
// Steps run before counting begins, so that allocations made while the level settles stay out of
// the count.
constexpr long kAllocWarmSteps = 120;
constexpr long kAllocSteps = 30000;

// Takes its own copy, so sorting leaves the caller's order alone. An even count gives the upper of
// the two middle values: 1, 2, 3, 4 gives 3.
double Median(std::vector<double> v) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

// Counts arrive from the children as doubles; this prints them rounded to a whole number.
std::string Num(double v) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.0f", v);
    return buf;
}

// Both helpers take seconds, the unit of the children's time figures: 0.0000123 becomes "12.3 us"
// and 0.0042 becomes "4.20 ms".
std::string Micro(double seconds) { return Fixed(seconds * 1e6, 1) + " us"; }
std::string Milli(double seconds) { return Fixed(seconds * 1e3, 2) + " ms"; }

// Arguments before "--" steer the measuring child, those after it go to the game. Each call gets a
// data folder of its own, so saves left by one run cannot influence the next.
ChildResult Measure(const std::vector<std::string>& measureArgs, const std::vector<std::string>& gameArgs,
                    const std::vector<std::string>& env = {}) {
    std::string data = MakeTempDir("run");
    std::vector<std::string> argv{SelfPath(), "measure"};
    argv.insert(argv.end(), measureArgs.begin(), measureArgs.end());
    argv.push_back("--");
    argv.insert(argv.end(), gameArgs.begin(), gameArgs.end());
    argv.push_back("--data-dir");
    argv.push_back(data);
    ChildResult r = RunChild(argv, env);
    // Removed before the exit code is looked at, so a child that failed does not leave its folder
    // behind either.
    RemoveTree(data);
    if (r.exitCode != 0)
        throw std::runtime_error("a measured run failed (exit " + std::to_string(r.exitCode) + "):\n" + r.errTail);
    return r;
}

// The catalog entry travels with the figures, since later sections need the name, paths and file
// size of whichever level is picked.
struct LevelFigures {
    LevelEntry entry;
    double rtf = 0, overhead = 0, fixedPerStep = 0, solverPerStep = 0;
    double objects = 0, components = 0, bodies = 0;
};

LevelFigures PlayLevel(const std::string& content, const LevelEntry& e) {
    std::vector<ChildResult> runs;
    for (int i = 0; i < kLevelRuns; ++i)
        runs.push_back(Measure({}, {"--headless", "--content", content, "--scene", e.name, "--input", e.replayPath,
                                    "--seconds", Fixed(e.replaySeconds, 3)}));
    // The median run by wall time gives every figure, so they belong together.
    std::sort(runs.begin(), runs.end(),
              [](const ChildResult& a, const ChildResult& b) { return a.Get("wall_seconds") < b.Get("wall_seconds"); });
    const ChildResult& r = runs[runs.size() / 2];
    LevelFigures f;
    f.entry = e;
    // Game time over wall time: 60 game seconds played in 0.2 s is 300x.
    f.rtf = r.Get("game_seconds") / r.Get("wall_seconds");
    // At least 1, so the per-step divisions below hold even if no step is reported.
    double steps = std::max(1.0, r.Get("steps"));
    double solver = r.Get("solver_seconds");
    // Tweens are timed apart from the fixed step and added here. With 0.5 s fixed, 0.1 s tweens
    // and 0.5 s solver the ratio is 1.2. A level without solver time gets 0 instead of a division
    // by zero.
    f.overhead = solver > 0 ? (r.Get("fixed_seconds") + r.Get("tween_seconds")) / solver : 0;
    f.fixedPerStep = (r.Get("fixed_seconds") + r.Get("tween_seconds")) / steps;
    f.solverPerStep = solver / steps;
    f.objects = r.Get("objects");
    f.components = r.Get("components");
    f.bodies = r.Get("bodies");
    return f;
}

// Keeps the child's whole result, because two sections print different figures from the same run.
struct StressFigures {
    std::string label;
    ChildResult r;
};

// Starts the child directly, without Measure's data folder. The kind must be "pile" or "flight";
// for another word the child exits with its usage status, which throws here.
StressFigures RunStress(const std::string& content, const std::string& kind, const std::string& label) {
    ChildResult r = RunChild({SelfPath(), "stress", "--content", content, "--kind", kind});
    if (r.exitCode != 0) throw std::runtime_error("the stress run failed:\n" + r.errTail);
    return {label, r};
}

void StressRtfRow(const StressFigures& s) {
    const ChildResult& r = s.r;
    // Both factors divide the same game time. For 100 game seconds, 12.5 s in our layer is 8x; a
    // bare run of 8 s is 12.5x, so the row is judged and misses, while a bare run of 12.5 s is 8x
    // and leaves it unjudged.
    double rtf = r.Get("game_seconds") / r.Get("ours_seconds");
    double bare = r.Get("game_seconds") / r.Get("bare_seconds");
    // A scene Box2D itself cannot step ten times faster than real time on this machine has
    // no goal of its own: its figure is there to compare with the bare run beside it.
    const bool judged = bare >= 10;
    Row("stress, " + s.label + " (" + Num(r.Get("contacts_at_end")) + " contacts; bare Box2D alone " + Ratio(bare, 1) +
            ")",
        Ratio(rtf, 1), judged ? ">= 10x" : "", judged ? AtLeast(rtf, 10) : "(Box2D alone is below 10x here)");
}

// Prints two different ratios: the first compares the fixed step with the solver time inside our
// own run, the second our whole run with the bare world's. The rows after them show whether both
// worlds really simulated the same bodies.
void StressOverheadRows(const StressFigures& s) {
    const ChildResult& r = s.r;
    double steps = r.Get("steps");
    double ours = r.Get("ours_seconds"), bare = r.Get("bare_seconds"), solver = r.Get("solver_seconds");
    Row("stress, " + s.label + " (" + Micro(r.Get("fixed_seconds") / steps) + " / " + Micro(solver / steps) +
            " a step)",
        Ratio(r.Get("fixed_seconds") / solver));
    // The step count cancels out, so totals do: 11 s against 10 s is 1.10 and meets the 1.15 goal.
    double layer = ours / bare;
    Row("stress, " + s.label + ": our layer / bare Box2D (" + Micro(ours / steps) + " / " + Micro(bare / steps) +
            " a step)",
        Ratio(layer), "<= 1.15x", AtMost(layer, 1.15));
    Row("  same bodies: bodies, fixtures ours / bare", Num(r.Get("bodies")) + ", " + Num(r.Get("fixtures")) + " / " +
                                                           Num(r.Get("bare_bodies")) + ", " +
                                                           Num(r.Get("bare_fixtures")));
    Row("  same bodies: largest position difference after " + Num(steps + 120) + " steps", Fixed(r.Get("drift"), 6));
    Row("  heard by listeners: collision enters / stays / trigger enters",
        Num(r.Get("collision_enters")) + " / " + Num(r.Get("collision_stays")) + " / " + Num(r.Get("trigger_enters")));
}
}  // namespace

int HeadlessSuite(const std::string& content) {
    std::vector<LevelEntry> levels = DiscoverLevels(content);
    // Beyond the clear message, this guarantees that figures is not empty, which dereferencing the
    // two max_element results below relies on.
    if (levels.empty()) throw std::runtime_error("no level has both a scene file and a replay in " + content);
    Section("1. Real-time factor: headless replay, one thread, game seconds per wall second");
    std::vector<LevelFigures> figures;
    for (const LevelEntry& e : levels) {
        figures.push_back(PlayLevel(content, e));
        // Valid only until the next push_back, which may move the elements, so it is used within
        // this pass alone.
        const LevelFigures& f = figures.back();
        Row(e.name + " (" + Num(f.objects) + " objects, " + Num(f.components) + " components, " + Num(f.bodies) +
                " bodies)",
            Ratio(f.rtf, 0));
    }
    // Pairs compare by their first member and use the second for ties: with 120 components each,
    // 55 bodies beat 40. The result is an iterator into figures, so nothing may be added to that
    // vector from here on.
    auto busiest = std::max_element(figures.begin(), figures.end(), [](const LevelFigures& a, const LevelFigures& b) {
        return std::make_pair(a.components, a.bodies) < std::make_pair(b.components, b.bodies);
    });
    // Object count decides, and the size of the scene file breaks ties.
    auto largest = std::max_element(figures.begin(), figures.end(), [](const LevelFigures& a, const LevelFigures& b) {
        return std::make_pair(a.objects, a.entry.fileBytes) < std::make_pair(b.objects, b.entry.fileBytes);
    });
    Row("largest level: " + largest->entry.name, Ratio(largest->rtf, 0), ">= 300x", AtLeast(largest->rtf, 300));
    // Run once here and printed in both section 1 and section 2.
    std::vector<StressFigures> stress{RunStress(content, "flight", "1,000 bodies in flight"),
                                      RunStress(content, "pile", "1,000 bodies in a churned pile")};
    for (const StressFigures& s : stress) StressRtfRow(s);
    Section("2. Engine overhead: fixed step (components, physics, contacts, routines, tweens) / inside b2World::Step");
    for (const StressFigures& s : stress) StressOverheadRows(s);
    for (const LevelFigures& f : figures)
        Row(f.entry.name + " (" + Micro(f.fixedPerStep) + " / " + Micro(f.solverPerStep) + " a step)",
            Ratio(f.overhead));
    // Only the busiest level carries the overhead goal; the rows above are for information.
    Row("busiest level: " + busiest->entry.name, Ratio(busiest->overhead), "<= 1.25x", AtMost(busiest->overhead, 1.25));
    // WindowSuite is given its level by name, so these facts let a caller pass on the one chosen
    // here.
    Fact("busiest", busiest->entry.name);
    Fact("busiest_replay", busiest->entry.replayPath);
    Fact("busiest_seconds", Fixed(busiest->entry.replaySeconds, 3));

    // Both runs count over the same span of steps. Their time limit of 100000 s lies far beyond
    // the 30,120 steps (502 s at 1/60 s each), so that the step count sets the length.
    Section("3. Heap allocations (interposed counting allocator)");
    {
        // Steady state: the level running on its own (platforms, enemies, tweens, routines).
        ChildResult idle =
            Measure({"--warmup-steps", std::to_string(kAllocWarmSteps), "--steps", std::to_string(kAllocSteps)},
                    {"--headless", "--content", content, "--scene", busiest->entry.name, "--seconds", "100000"});
        // The first figure covers all threads, so subtracting the game thread's share leaves the
        // others.
        double all = idle.Get("allocs"), game = idle.Get("allocs_game_thread");
        Row(busiest->entry.name + ", steady state, 30,000 steps after 120, game thread", Num(game), "0",
            Verdict(game == 0));
        // Other threads: the save checkpointer folding the start-up writes into the database
        // may fall in the window (SQLite allocates a little for it, once).
        Row(busiest->entry.name + ", steady state, the same steps, other threads", Num(all - game), "", "");
        // The same span played from the replay: moves, jumps, coins, sounds, saves, the level's end.
        ChildResult played =
            Measure({"--warmup-steps", std::to_string(kAllocWarmSteps), "--steps", std::to_string(kAllocSteps)},
                    {"--headless", "--content", content, "--scene", busiest->entry.name, "--input",
                     busiest->entry.replayPath, "--seconds", "100000"});
        double pall = played.Get("allocs"), pgame = played.Get("allocs_game_thread");
        Row(busiest->entry.name + ", played from its replay (events: coins, sounds, saves, end page): game / all",
            Num(pgame) + " / " + Num(pall) + " (" + Fixed(pall / kAllocSteps, 3) + " a step)");
    }

    // Section 4 is printed by WindowSuite, hence the jump in numbers; sections 3 and 5 also get
    // rows from the other suites.
    Section("5. Load and start");
    {
        std::string first = FirstScene(content);
        std::vector<double> loads;
        // Only the object count is read from the last run; the load time is the median of all of
        // them.
        ChildResult last;
        for (int i = 0; i < kLoadRuns; ++i) {
            last =
                Measure({"--load-scene", largest->entry.name}, {"--headless", "--content", content, "--scene", first});
            loads.push_back(last.Get("load_seconds"));
        }
        // Reading and parsing the file alone, warm, for the split.
        std::vector<double> parses;
        for (int i = 0; i < kLoadRuns; ++i) {
            // Timed in this process. The parsed document lives until the end of the pass, so
            // freeing it is not part of the time.
            auto t = std::chrono::steady_clock::now();
            auto doc = ReadJsonFile(largest->entry.scenePath);
            parses.push_back(std::chrono::duration<double>(std::chrono::steady_clock::now() - t).count());
        }
        double load = Median(loads);
        Row("parse and build the largest level, " + largest->entry.name + " (" + Num(last.Get("objects")) +
                " objects; reading and parsing its file alone " + Milli(Median(parses)) + ")",
            Milli(load), "<= 20 ms", AtMost(load, 0.020));
    }

    Section("6. Saves");
    {
        ChildResult r = RunChild({SelfPath(), "saves"});
        if (r.exitCode != 0) throw std::runtime_error("the save run failed:\n" + r.errTail);
        Row("one GameData write on the game thread: p50 / p99 / max", Fixed(r.Get("write_p50_us"), 1) + " / " +
                                                                          Fixed(r.Get("write_p99_us"), 1) + " / " +
                                                                          Fixed(r.Get("write_max_us"), 1) + " us");
    }
    return 0;
}

int WindowSuite(const std::string& content, const std::string& level, long frames) {
    std::vector<LevelEntry> levels = DiscoverLevels(content);
    // Looked up again for its replay path, which also rejects a name without both a scene and a
    // replay.
    auto it = std::find_if(levels.begin(), levels.end(), [&](const LevelEntry& e) { return e.name == level; });
    if (it == levels.end()) throw std::runtime_error("no playable level " + level);
    // SDL's software renderer, paced by the game's own clock (no vsync to wait on).
    ChildResult r = Measure({"--frames", std::to_string(frames), "--frame-samples"},
                            {"--content", content, "--scene", level, "--input", it->replayPath},
                            {"SDL_RENDER_DRIVER=software", "SDL_RENDER_VSYNC=0"});
    Section("4. Frame time in the window: " + level + " replay, Xvfb, SDL software renderer, " +
            std::to_string(frames) + " frames");
    double p50 = r.Get("frame_p50"), p99 = r.Get("frame_p99"), mx = r.Get("frame_max");
    Row("CPU frame time p50 (after the first second)", Milli(p50));
    Row("CPU frame time p99", Milli(p99), "<= 8 ms", AtMost(p99, 0.008));
    Row("CPU frame time max (first second: " + Milli(r.Get("first_second_max")) + ")", Milli(mx));
    Row("frames over 16.7 ms after the first second", Num(r.Get("frames_over_budget")), "0",
        Verdict(r.Get("frames_over_budget") == 0));
    // Judged by the maximum, so a single frame with 201 draw calls misses the goal whatever the
    // mean is.
    Row("draw calls per frame: mean / max", Fixed(r.Get("draw_calls"), 1) + " / " + Num(r.Get("draw_calls_max")),
        "<= 200", AtMost(r.Get("draw_calls_max"), 200));
    Row("texture switches per frame (mean)", Fixed(r.Get("texture_switches"), 1));
    Section("3. Heap allocations, window");
    // The verdict uses the total, not the rounded rate: one allocation in 3,600 frames prints as
    // 0.000 but still misses the goal of 0.
    Row("window, game thread, per frame over " + Num(r.Get("sampled_frames")) + " frames after the first second (" +
            Num(r.Get("allocs_sampled")) + " in all; other threads " + Num(r.Get("allocs_other_threads")) + ")",
        Fixed(r.Get("allocs_per_frame"), 3), "0", Verdict(r.Get("allocs_sampled") == 0));
    Section("5. Load and start");
    Row("peak resident memory, " + level + " in the window",
        Fixed(static_cast<double>(r.peakRssKb) / 1024.0, 1) + " MiB");
    return 0;
}

// Time is reported as the median of the runs, memory as the highest peak among them.
int StartSuite(const std::string& content, const std::string& binary, int runs) {
    std::vector<double> times;
    long rss = 0;
    for (int i = 0; i < runs; ++i) {
        StartupFigures f = TimeStartup(binary, content);
        // A negative time marks a start that failed; one such run ends the suite rather than being
        // left out of the median.
        if (f.seconds < 0) throw std::runtime_error(f.problem);
        times.push_back(f.seconds);
        rss = std::max(rss, f.peakRssKb);
    }
    double start = Median(times);
    Section("5. Load and start");
    Row("process start to first presented frame (median of " + std::to_string(runs) + ", fresh data folder)",
        Milli(start), "<= 250 ms", AtMost(start, 0.250));
    Row("peak resident memory at start-up", Fixed(static_cast<double>(rss) / 1024.0, 1) + " MiB");
    return 0;
}

}  // namespace pk::bench
