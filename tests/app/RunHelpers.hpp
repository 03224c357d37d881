/*
 * Runs the game binary through the shell and hands back its exit code and output, and prepares and
 * reads the files such runs use.
 */
#pragma once
#include <sys/wait.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "BuildPaths.hpp"

namespace pk::test {

struct RunResult {
    // Stays -1 when popen fails or the shell does not exit normally, so neither can pass for
    // success.
    int exitCode = -1;
    std::string out;
};

// Runs the game binary with args (already quoted), capturing stdout and stderr together.
inline RunResult RunBinary(const std::string& args) {
    RunResult r;
    std::string cmd = std::string(PK_BINARY) + " " + args + " 2>&1";
    FILE* p = popen(cmd.c_str(), "r");
    if (!p) return r;
    char buf[4096];
    size_t n;
    while ((n = fread(buf, 1, sizeof buf, p)) > 0) r.out.append(buf, n);
    // The pipe is read to its end first; a child blocked on a full pipe would never exit.
    int status = pclose(p);
    r.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return r;
}

// A file that cannot be opened gives an empty string, not an error.
inline std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

inline std::string FreshDir(const std::string& name) {
    std::string dir =
        std::filesystem::temp_directory_path().string() + "/pk_app_" + name + "_" + std::to_string(::getpid());
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    return dir;
}

inline const std::string& FixtureContent() {
    static const std::string c = std::string(PK_TEST_DATA_DIR) + "/content";
    return c;
}

}  // namespace pk::test
