#pragma once
#include <string>

#include "game/services/AnalyticsParameter.hpp"

namespace pk {

// The analytics platform: events with ordered parameters, the user id, user properties.
// SetUserProperty may throw when the platform refuses the property.
class AnalyticsBackend {
public:
    virtual ~AnalyticsBackend() = default;
    virtual void LogEvent(const std::string& name, const AnalyticsParams& params) = 0;
    virtual void SetUserId(const std::string& id) = 0;
    virtual void SetUserProperty(const std::string& name, const std::string& value) = 0;
};

}  // namespace pk
