#pragma once
#include <functional>
#include <string>
#include <string_view>

namespace pk {

enum class LogLevel { Debug, Info, Warning, Error };

// Process-wide log. Lines go to stderr and to every attached sink (the trace, tests).
class Log {
public:
    using Sink = std::function<void(LogLevel, std::string_view)>;
    static void Write(LogLevel level, std::string_view text);
    static void Debug(std::string_view t) { Write(LogLevel::Debug, t); }
    static void Info(std::string_view t) { Write(LogLevel::Info, t); }
    static void Warning(std::string_view t) { Write(LogLevel::Warning, t); }
    static void Error(std::string_view t) { Write(LogLevel::Error, t); }
    // Returns an id for RemoveSink.
    static int AddSink(Sink sink);
    static void RemoveSink(int id);
    static void SetEchoToStderr(bool on);
    static void SetMinimumEchoLevel(LogLevel level);
    static const char* LevelName(LogLevel level);
};

}  // namespace pk
