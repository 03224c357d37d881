/*
 * Finds a program on PATH and starts it without waiting for its result. Start reports whether the
 * launch itself worked; how the program ends is collected by a detached thread and not passed on.
 */
#include "engine/device/ProcessSpawn.hpp"

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <sstream>
#include <thread>

extern char** environ;

namespace pk::ProcessSpawn {

std::string Find(const std::string& program) {
    // A name containing '/' is refused, so a caller cannot name a program by its path.
    if (program.empty() || program.find('/') != std::string::npos) return "";
    const char* path = std::getenv("PATH");
    std::stringstream dirs(path && *path ? path : "/usr/local/bin:/usr/bin:/bin");
    for (std::string dir; std::getline(dirs, dir, ':');) {
        // By custom an empty PATH entry means the current folder; here it is skipped.
        if (dir.empty()) continue;
        std::string full = dir + "/" + program;
        if (::access(full.c_str(), X_OK) == 0) return full;
    }
    return "";
}

bool Start(const std::vector<std::string>& argv, std::string* why) {
    if (argv.empty() || argv[0].empty()) {
        if (why) *why = "no program to start";
        return false;
    }
    const std::string program = Find(argv[0]);
    if (program.empty()) {
        if (why) *why = argv[0] + " is not installed";
        return false;
    }
    // posix_spawn takes pointers to writable text. They point into this copy, so it must not
    // change until the call returns.
    std::vector<std::string> args = argv;
    std::vector<char*> raw;
    raw.reserve(args.size() + 1);
    for (std::string& a : args) raw.push_back(a.data());
    raw.push_back(nullptr);
    pid_t pid = 0;
    // The error comes back as the return value, not in errno.
    if (int rc = posix_spawn(&pid, program.c_str(), nullptr, nullptr, raw.data(), environ); rc != 0) {
        if (why) *why = argv[0] + " could not be started: " + std::strerror(rc);
        return false;
    }
    // Reaped in the background so that it does not linger as a zombie.
    std::thread([pid] {
        int status = 0;
        waitpid(pid, &status, 0);
    }).detach();
    return true;
}

bool HasDesktopSession() { return std::getenv("DISPLAY") || std::getenv("WAYLAND_DISPLAY"); }

}  // namespace pk::ProcessSpawn
