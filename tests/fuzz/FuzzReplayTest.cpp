#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "BuildPaths.hpp"
#include "fuzz/targets/FuzzTargets.hpp"

namespace {

namespace fs = std::filesystem;

// Every seed and every input a fuzzer once crashed on, through its target: each must come
// back without a crash (the sanitizer build checks memory too).
TEST(FuzzReplay, EveryCorpusAndRegressionInputRunsThrough) {
    for (const auto& target : pk::fuzz::Targets()) {
        const fs::path base = fs::path(PK_SOURCE_DIR) / "tests/fuzz" / target.name;
        ASSERT_FALSE(fs::is_empty(base / "corpus")) << base << ": every target keeps seeds";
        for (const char* folder : {"corpus", "regressions"}) {
            if (!fs::is_directory(base / folder)) continue;
            for (const auto& entry : fs::directory_iterator(base / folder)) {
                std::ifstream in(entry.path(), std::ios::binary);
                const std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
                SCOPED_TRACE(entry.path().string());
                target.run(bytes);
            }
        }
    }
}

}  // namespace
