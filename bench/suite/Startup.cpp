/*
 * Measures how long a game binary takes from being started to logging its first frame, and how
 * much memory it peaks at. The child's stderr comes through a pipe that is searched for the log
 * line under a time limit; after that the child is asked to quit, and killed if it does not.
 * Whatever the outcome of the search, the child is reaped and the temporary data folder removed.
 */
#include "bench/suite/Startup.hpp"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstring>
#include <vector>

#include "bench/suite/Child.hpp"

extern char** environ;

namespace pk::bench {

namespace {
using Clock = std::chrono::steady_clock;
constexpr int kTimeoutMs = 60000;
}  // namespace

StartupFigures TimeStartup(const std::string& binary, const std::string& contentDir) {
    StartupFigures f;
    std::string data = MakeTempDir("start");
    int err[2];
    if (pipe(err) != 0) {
        f.problem = "pipe failed";
        return f;
    }
    posix_spawn_file_actions_t fa;
    posix_spawn_file_actions_init(&fa);
    posix_spawn_file_actions_adddup2(&fa, err[1], 2);
    posix_spawn_file_actions_addopen(&fa, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addclose(&fa, err[0]);
    posix_spawn_file_actions_addclose(&fa, err[1]);
    std::vector<std::string> argv{binary, "--content", contentDir, "--data-dir", data};
    std::vector<char*> args;
    for (auto& s : argv) args.push_back(s.data());
    args.push_back(nullptr);

    pid_t pid = 0;
    // Taken just before the spawn, so creating the process counts towards the start time.
    auto start = Clock::now();
    int rc = posix_spawn(&pid, binary.c_str(), &fa, nullptr, args.data(), environ);
    posix_spawn_file_actions_destroy(&fa);
    // With the parent's copy closed, a child that dies early ends the read at once instead of
    // using up the timeout.
    close(err[1]);
    if (rc != 0) {
        close(err[0]);
        RemoveTree(data);
        f.problem = "cannot start " + binary + ": " + std::strerror(rc);
        return f;
    }
    std::string seen;
    bool found = false;
    pollfd p{err[0], POLLIN, 0};
    while (!found) {
        // The limit covers the whole wait, not each read: 1500 ms after the start, poll may wait
        // 58500 ms more.
        int left =
            kTimeoutMs -
            static_cast<int>(std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - start).count());
        if (left <= 0 || poll(&p, 1, left) <= 0) break;
        char buf[4096];
        ssize_t n = read(err[0], buf, sizeof buf);
        if (n <= 0) break;
        seen.append(buf, static_cast<size_t>(n));
        // The search runs over everything received so far, since the line may arrive split between
        // two reads.
        if (seen.find("first frame presented") != std::string::npos) {
            f.seconds = std::chrono::duration<double>(Clock::now() - start).count();
            found = true;
        }
    }
    // Quit the way a window manager asks; SDL turns it into a quit event.
    kill(pid, SIGTERM);
    // Non-blocking from here on, so the drain below returns when the pipe is empty instead of
    // hanging.
    fcntl(err[0], F_SETFL, fcntl(err[0], F_GETFL) | O_NONBLOCK);
    int status = 0;
    rusage ru{};
    auto asked = Clock::now();
    while (wait4(pid, &status, WNOHANG, &ru) == 0) {
        char drain[4096];
        // Keeps emptying the pipe while the child shuts down; if it filled up, the child would
        // block on its logging and never exit.
        while (read(err[0], drain, sizeof drain) > 0) {
        }
        if (Clock::now() - asked > std::chrono::seconds(10)) {
            kill(pid, SIGKILL);
            // After the kill a blocking wait reaps the child and fills in its resource usage.
            wait4(pid, &status, 0, &ru);
            break;
        }
        usleep(5000);
    }
    close(err[0]);
    f.peakRssKb = ru.ru_maxrss;
    if (!found) f.problem = "no first frame: " + (seen.size() > 600 ? seen.substr(seen.size() - 600) : seen);
    RemoveTree(data);
    return f;
}

}  // namespace pk::bench
