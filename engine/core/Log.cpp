/*
 * Sends each line to stderr and to the attached sinks, through one mutex-guarded state that is
 * built on first use, so code running during static initialization can log too.
 */
#include "engine/core/Log.hpp"

#include <cstdio>
#include <mutex>
#include <vector>

namespace pk {
namespace {
struct LogState {
    std::mutex mutex;
    std::vector<std::pair<int, Log::Sink>> sinks;
    int nextId = 1;
    bool echo = true;
    LogLevel minEcho = LogLevel::Info;
};
LogState& State() {
    static LogState s;
    return s;
}
}  // namespace

const char* Log::LevelName(LogLevel level) {
    switch (level) {
        case LogLevel::Debug:
            return "debug";
        case LogLevel::Info:
            return "info";
        case LogLevel::Warning:
            return "warning";
        case LogLevel::Error:
            return "error";
    }
    return "info";
}

void Log::Write(LogLevel level, std::string_view text) {
    auto& s = State();
    // Sinks are copied under the lock and called after it is released: a sink that logs or removes
    // itself would otherwise lock the same non-recursive mutex again. A sink removed meanwhile by
    // another thread may still get this line.
    std::vector<Sink> sinks;
    {
        std::lock_guard lock(s.mutex);
        // The switch and the level limit stderr only; sinks receive every level.
        if (s.echo && level >= s.minEcho)
            std::fprintf(stderr, "[%s] %.*s\n", LevelName(level), static_cast<int>(text.size()), text.data());
        sinks.reserve(s.sinks.size());
        for (auto& [id, sink] : s.sinks) sinks.push_back(sink);
    }
    for (auto& sink : sinks) sink(level, text);
}

int Log::AddSink(Sink sink) {
    auto& s = State();
    std::lock_guard lock(s.mutex);
    s.sinks.emplace_back(s.nextId, std::move(sink));
    // Ids count up from 1, under the lock that guards the list.
    return s.nextId++;
}

void Log::RemoveSink(int id) {
    auto& s = State();
    std::lock_guard lock(s.mutex);
    std::erase_if(s.sinks, [id](auto& p) { return p.first == id; });
}

void Log::SetEchoToStderr(bool on) {
    auto& s = State();
    std::lock_guard lock(s.mutex);
    s.echo = on;
}

void Log::SetMinimumEchoLevel(LogLevel level) {
    auto& s = State();
    std::lock_guard lock(s.mutex);
    s.minEcho = level;
}

}  // namespace pk
