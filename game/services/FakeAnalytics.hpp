#pragma once
#include <map>
#include <stdexcept>
#include <vector>

#include "game/services/AnalyticsBackend.hpp"

namespace pk {

// Analytics for tests: keeps what it was given; can be told to refuse user properties.
class FakeAnalytics final : public AnalyticsBackend {
public:
    struct Event {
        std::string name;
        AnalyticsParams params;
    };
    std::vector<Event> events;
    std::string userId;
    std::map<std::string, std::string> properties;
    bool refuseProperties = false;

    void LogEvent(const std::string& name, const AnalyticsParams& params) override { events.push_back({name, params}); }
    void SetUserId(const std::string& id) override { userId = id; }
    void SetUserProperty(const std::string& name, const std::string& value) override {
        if (refuseProperties) throw std::runtime_error("user property " + name + " refused");
        properties[name] = value;
    }
};

}  // namespace pk
