/*
 * Hands the inputs libFuzzer generates to the one target whose name equals PK_FUZZ_TARGET.
 */
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>

#include "fuzz/targets/FuzzTargets.hpp"

// One libFuzzer program per target: PK_FUZZ_TARGET names it (fuzz/CMakeLists.txt).
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // The search runs on the first input only; the pointer stays good because Targets() returns a
    // static vector.
    static const pk::fuzz::Target* target = [] {
        for (const auto& t : pk::fuzz::Targets())
            if (std::strcmp(t.name, PK_FUZZ_TARGET) == 0) return &t;
        return static_cast<const pk::fuzz::Target*>(nullptr);
    }();
    target->run(std::string_view(reinterpret_cast<const char*>(data), size));
    return 0;
}
