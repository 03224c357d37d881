// Cost of loading and tearing down a scene of N prefab instances (a ground tile block of 118
// objects with sprites and a collider, in a world with physics), for growing N: the time per instance should stay
// flat (the benchmark fits the growth and prints it). Measures only; asserts nothing.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "BuildPaths.hpp"
#include "engine/core/Engine.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/SceneManager.hpp"
#include "engine/physics/PhysicsWorld.hpp"

namespace {

std::string SceneOf(int instances) {
    const std::string path = (std::filesystem::temp_directory_path() /
                              ("pk-load-bench-" + std::to_string(getpid()) + "-" + std::to_string(instances) + ".json"))
                                 .string();
    std::ofstream out(path);
    out << R"({"name": "LoadBench", "objects": [)";
    for (int i = 0; i < instances; ++i)
        out << (i ? "," : "") << R"({"prefab": "Ground13x9", "position": [)" << (i % 100) * 15 << ", " << (i / 100) * 12
            << "]}";
    out << "]}";
    return path;
}

void LoadScene(benchmark::State& state) {
    pk::Log::SetMinimumEchoLevel(pk::LogLevel::Error);
    const int instances = static_cast<int>(state.range(0));
    const std::string path = SceneOf(instances);
    for (auto _ : state) {
        pk::Engine engine(PK_CONTENT_DIR);
        pk::PhysicsWorld::Install(engine);
        std::string error;
        if (!engine.scenes().LoadNow(path, &error)) state.SkipWithError(error.c_str());
        engine.Frame(1.0f / 60);
    }
    std::filesystem::remove(path);
    state.SetComplexityN(instances);
    state.counters["instances"] = instances;
}
BENCHMARK(LoadScene)->Arg(250)->Arg(500)->Arg(1000)->Arg(2000)->Unit(benchmark::kMillisecond)->Complexity();

}  // namespace

BENCHMARK_MAIN();
