#pragma once
#include <cstdio>
#include <map>

#include "game/services/AnalyticsBackend.hpp"

namespace pk {

// Analytics on the desktop: every event is appended, flushed, as one JSON line
// {"event": name, "params": [[name, value], ...]} to eventsPath. The user id and user
// properties are kept in userPath as one JSON object, rewritten on each change. Empty
// paths write nothing (events still reach the trace through Analytics).
class DesktopAnalytics final : public AnalyticsBackend {
public:
    DesktopAnalytics(std::string eventsPath, std::string userPath);
    ~DesktopAnalytics() override;

    void LogEvent(const std::string& name, const AnalyticsParams& params) override;
    void SetUserId(const std::string& id) override;
    // Property names follow the usual platform rule: 1 to 24 letters, digits or '_',
    // starting with a letter. Others throw std::invalid_argument.
    void SetUserProperty(const std::string& name, const std::string& value) override;

    const std::string& eventsPath() const { return eventsPath_; }

private:
    void SaveUser() const;
    std::string eventsPath_, userPath_;
    FILE* file_ = nullptr;
    bool openFailed_ = false;
    std::string userId_;
    std::map<std::string, std::string> properties_;
};

}  // namespace pk
