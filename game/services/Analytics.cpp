/*
 * Passes each event to the trace and then to a backend: the one given to SetBackend, or else a
 * desktop one built when first needed. The backends live in per-run state. Send and SetUserId turn
 * a backend's exception into a log warning, so analytics trouble does not stop their callers,
 * while SetUserProperty lets it through.
 */
#include "game/services/Analytics.hpp"

#include <exception>
#include <nlohmann/json.hpp>

#include "engine/core/Log.hpp"
#include "engine/core/Trace.hpp"
#include "engine/run/RunContext.hpp"
#include "game/services/DesktopAnalytics.hpp"
#include "game/services/ServicesConfig.hpp"

namespace pk {

namespace {
// desktopDir remembers which folder desktop was built for, so Backend can tell when it has to be
// rebuilt.
struct State {
    std::shared_ptr<AnalyticsBackend> chosen;  // set by SetBackend
    std::shared_ptr<AnalyticsBackend> desktop;
    std::string desktopDir;
};
// The run's: a test's backend ends with its context.
State& S() { return RunService<State>(); }
}  // namespace

void Analytics::SetBackend(std::shared_ptr<AnalyticsBackend> backend) { S().chosen = std::move(backend); }

// The reference is good only until the backend is replaced or the data folder changes, so use it
// at once and do not keep it.
AnalyticsBackend& Analytics::Backend() {
    State& s = S();
    if (s.chosen) return *s.chosen;
    // The data folder may be set after the first event; the log follows it.
    std::string dir = ServicesConfig::DataDir();
    if (!s.desktop || s.desktopDir != dir) {
        if (dir.empty()) Log::Info("analytics: no data folder set, events go to the trace only");
        s.desktop = std::make_shared<DesktopAnalytics>(dir.empty() ? "" : dir + "/analytics.jsonl",
                                                       dir.empty() ? "" : dir + "/analytics-user.json");
        s.desktopDir = dir;
    }
    return *s.desktop;
}

nlohmann::ordered_json Analytics::ParamsJson(const AnalyticsParams& params) {
    nlohmann::ordered_json list = nlohmann::ordered_json::array();
    for (const auto& p : params) {
        nlohmann::ordered_json v;
        // The visitor assigns the alternative actually held, so the text "3" stays a string and
        // the integer 3 stays a number.
        std::visit([&](const auto& x) { v = x; }, p.value);
        list.push_back(nlohmann::ordered_json::array({p.name, v}));
    }
    return list;
}

void Analytics::Send(const std::string& name, const AnalyticsParams& params) {
    // The trace comes first, so the event is recorded there even when the backend throws.
    Trace::Current().Emit("analytics", {{"event", name}, {"params", ParamsJson(params)}});
    try {
        Backend().LogEvent(name, params);
    } catch (const std::exception& e) {
        Log::Warning("analytics event " + name + " not logged: " + e.what());
    }
}

void Analytics::SetUserId(const std::string& id) {
    try {
        Backend().SetUserId(id);
    } catch (const std::exception& e) {
        Log::Warning(std::string("analytics user id not set: ") + e.what());
    }
}

void Analytics::SetUserProperty(const std::string& name, const std::string& value) {
    Backend().SetUserProperty(name, value);
}

}  // namespace pk
