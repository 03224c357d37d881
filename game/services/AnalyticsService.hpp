#pragma once
#include <string>

namespace pk {

// Free-form events named by the game itself ("LevelStartNew_12", "Ad_Impression_Inter").
class AnalyticsService {
public:
    static void LogEvent(const std::string& eventName);
    // One text parameter named "Level_name".
    static void LogLevelEvent(const std::string& eventName, const std::string& level);
    // One text parameter named param.
    static void LogParamEvent(const std::string& eventName, const std::string& param, const std::string& value);
};

}  // namespace pk
