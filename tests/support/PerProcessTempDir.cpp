// ctest runs every test as its own process, many at once: give each process its own
// temporary folder so that tests writing a file of the same name never meet.
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

namespace {
const bool kTempDirSet = [] {
    std::string dir = std::filesystem::temp_directory_path().string() + "/pk-test-" + std::to_string(::getpid()) + "/";
    std::filesystem::create_directories(dir);
    ::setenv("TEST_TMPDIR", dir.c_str(), 1);
    static std::string toRemove = dir;
    static pid_t owner = ::getpid();
    std::atexit([] {
        if (::getpid() != owner) return;  // a forked child leaves its parent's folder alone
        std::error_code ec;
        std::filesystem::remove_all(toRemove, ec);
    });
    return true;
}();
}  // namespace
