/*
 * Runs a program to its end and collects its exit status, peak memory and output. Standard output
 * comes through a pipe that is read until it closes, while standard error goes to a file in a
 * temporary folder that is read back and removed afterwards. The output is then parsed into named
 * numbers, which callers fetch by key. Starting the child, draining the pipe and waiting must
 * happen in that order.
 */
#include "bench/suite/Child.hpp"

#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>

extern char** environ;

namespace pk::bench {

// A missing figure throws with the tail of the child's stderr attached, since that usually tells
// why it was not printed.
double ChildResult::Get(const std::string& key) const {
    auto it = values.find(key);
    if (it == values.end())
        throw std::runtime_error("the measuring run printed no \"" + key + "\"" +
                                 (errTail.empty() ? "" : ":\n" + errTail));
    return it->second;
}

std::string SelfPath() { return std::filesystem::read_symlink("/proc/self/exe").string(); }

std::string MakeTempDir(const std::string& tag) {
    std::string base = std::filesystem::temp_directory_path().string() + "/pk-bench-" + tag + "-XXXXXX";
    // mkdtemp overwrites the six X characters in place, so it needs a writable, terminated copy.
    std::vector<char> buf(base.begin(), base.end());
    buf.push_back('\0');
    if (!mkdtemp(buf.data()))
        throw std::runtime_error("cannot make a folder like " + base + ": " + std::strerror(errno));
    return buf.data();
}

void RemoveTree(const std::string& path) {
    std::error_code ec;
    // The error_code overload reports failure through ec, which is ignored, so cleanup does not
    // throw for a file it cannot delete.
    std::filesystem::remove_all(path, ec);
}

ChildResult RunChild(const std::vector<std::string>& argv, const std::vector<std::string>& env) {
    std::string errDir = MakeTempDir("child");
    std::string errPath = errDir + "/stderr.txt";
    int out[2];
    if (pipe(out) != 0) throw std::runtime_error("pipe failed");
    posix_spawn_file_actions_t fa;
    posix_spawn_file_actions_init(&fa);
    posix_spawn_file_actions_adddup2(&fa, out[1], 1);
    posix_spawn_file_actions_addclose(&fa, out[0]);
    posix_spawn_file_actions_addclose(&fa, out[1]);
    posix_spawn_file_actions_addopen(&fa, 2, errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);

    std::vector<std::string> envStrings;
    for (char** e = environ; *e; ++e) envStrings.emplace_back(*e);
    for (const std::string& e : env) envStrings.push_back(e);
    std::vector<char*> envp, args;
    // Pointers are taken only once the string vector is complete, because growing it would move
    // the strings.
    for (auto& s : envStrings) envp.push_back(s.data());
    envp.push_back(nullptr);
    std::vector<std::string> argCopy = argv;
    for (auto& s : argCopy) args.push_back(s.data());
    args.push_back(nullptr);

    pid_t pid = 0;
    int rc = posix_spawn(&pid, args[0], &fa, nullptr, args.data(), envp.data());
    posix_spawn_file_actions_destroy(&fa);
    // While the parent held this write end open, the read loop would never reach end of file.
    close(out[1]);
    if (rc != 0) {
        close(out[0]);
        RemoveTree(errDir);
        throw std::runtime_error("cannot start " + argv[0] + ": " + std::strerror(rc));
    }
    ChildResult r;
    char buf[4096];
    ssize_t n;
    while ((n = read(out[0], buf, sizeof buf)) > 0) r.out.append(buf, static_cast<size_t>(n));
    close(out[0]);
    int status = 0;
    rusage ru{};
    // Waiting comes after the pipe is drained; the other way round, a child with a full pipe would
    // block forever. wait4 also returns this child's own resource usage.
    wait4(pid, &status, 0, &ru);
    // A child killed by signal 9 yields 137.
    r.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    r.peakRssKb = ru.ru_maxrss;

    std::ifstream err(errPath);
    std::stringstream all;
    all << err.rdbuf();
    std::string e = all.str();
    r.errTail = e.size() > 2000 ? e.substr(e.size() - 2000) : e;
    RemoveTree(errDir);

    std::istringstream lines(r.out);
    std::string key;
    double value;
    std::string line;
    while (std::getline(lines, line)) {
        std::istringstream ls(line);
        // Lines that do not start with a word and a number are passed over, and a repeated key
        // keeps its last value.
        if (ls >> key >> value) r.values[key] = value;
    }
    return r;
}

}  // namespace pk::bench
