/*
 * Wraps an event named by the caller in a list of no or one text parameter and hands it to
 * Analytics::Send, which deals with tracing and backend exceptions.
 */
#include "game/services/AnalyticsService.hpp"

#include "game/services/Analytics.hpp"

namespace pk {

void AnalyticsService::LogEvent(const std::string& eventName) { Analytics::Send(eventName, {}); }

void AnalyticsService::LogLevelEvent(const std::string& eventName, const std::string& level) {
    Analytics::Send(eventName, {AnalyticsParameter::Text("Level_name", level)});
}

void AnalyticsService::LogParamEvent(const std::string& eventName, const std::string& param, const std::string& value) {
    Analytics::Send(eventName, {AnalyticsParameter::Text(param, value)});
}

}  // namespace pk
