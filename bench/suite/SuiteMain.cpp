// The benchmark suite tools/bench.sh runs. Measures; asserts nothing: a missed goal is a
// line of the table, never a failing exit status (only a run that cannot be made fails).
//
//   bench_suite headless --content DIR
//   bench_suite window --content DIR --level NAME [--frames N]
//   bench_suite start --content DIR --binary PATH [--runs N]
//   bench_suite measure ... | stress --content DIR --kind pile|flight | saves     (the children the above start)
#include <cstdio>
#include <exception>
#include <string>
#include <vector>

#include "bench/suite/Measure.hpp"
#include "bench/suite/Saves.hpp"
#include "bench/suite/StressScene.hpp"
#include "bench/suite/Suite.hpp"

namespace {
std::string Flag(const std::vector<std::string>& args, const std::string& name, const std::string& def = "") {
    for (size_t i = 0; i + 1 < args.size(); ++i)
        if (args[i] == name) return args[i + 1];
    return def;
}

int Usage() {
    std::fprintf(stderr,
                 "usage: bench_suite headless --content DIR\n"
                 "       bench_suite window --content DIR --level NAME [--frames N]\n"
                 "       bench_suite start --content DIR --binary PATH [--runs N]\n");
    return 2;
}
}  // namespace

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    if (args.empty()) return Usage();
    std::string mode = args.front();
    std::vector<std::string> rest(args.begin() + 1, args.end());
    try {
        if (mode == "measure") return pk::bench::MeasureMain(rest);
        if (mode == "saves") return pk::bench::SavesMain();
        std::string content = Flag(rest, "--content");
        if (content.empty()) return Usage();
        if (mode == "stress") {
            std::string kind = Flag(rest, "--kind", "flight");
            if (kind != "pile" && kind != "flight") return Usage();
            return pk::bench::StressMain(content,
                                         kind == "pile" ? pk::bench::StressKind::Pile : pk::bench::StressKind::Flight);
        }
        if (mode == "headless") return pk::bench::HeadlessSuite(content);
        if (mode == "window") {
            std::string level = Flag(rest, "--level");
            if (level.empty()) return Usage();
            return pk::bench::WindowSuite(content, level, std::stol(Flag(rest, "--frames", "3600")));
        }
        if (mode == "start") {
            std::string binary = Flag(rest, "--binary");
            if (binary.empty()) return Usage();
            return pk::bench::StartSuite(content, binary, std::stoi(Flag(rest, "--runs", "5")));
        }
    } catch (const std::exception& e) {
        std::fprintf(stderr, "bench_suite %s: %s\n", mode.c_str(), e.what());
        return 1;
    }
    return Usage();
}
