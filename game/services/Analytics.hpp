#pragma once
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <string>

#include "game/services/AnalyticsBackend.hpp"

namespace pk {

// Where every analytics call of the game goes: the trace gets an "analytics" line per event
// (event name and [name, value] pairs in order), then the backend in force gets the call.
// Without a backend set, the desktop one writes <data-dir>/analytics.jsonl.
class Analytics {
public:
    static void SetBackend(std::shared_ptr<AnalyticsBackend> backend);
    static AnalyticsBackend& Backend();
    static void Send(const std::string& name, const AnalyticsParams& params);
    static void SetUserId(const std::string& id);
    // Throws what the backend throws.
    static void SetUserProperty(const std::string& name, const std::string& value);

    // [[name, value], ...]: texts as strings, integers and doubles as numbers.
    static nlohmann::ordered_json ParamsJson(const AnalyticsParams& params);
};

}  // namespace pk
