/*
 * Appends analytics events to a log file and keeps the user id and user properties in a second
 * file. The constructor loads the user file first, because SaveUser rewrites the whole object and
 * would otherwise drop what earlier runs stored. The log is opened by the first LogEvent and stays
 * open until the destructor closes it. File failures are only logged, while a bad property name
 * throws.
 */
#include "game/services/DesktopAnalytics.hpp"

#include <cctype>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <stdexcept>

#include "engine/core/JsonText.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/ReplaceFile.hpp"
#include "game/services/Analytics.hpp"

namespace pk {

DesktopAnalytics::DesktopAnalytics(std::string eventsPath, std::string userPath)
    : eventsPath_(std::move(eventsPath)), userPath_(std::move(userPath)) {
    if (userPath_.empty()) return;
    std::ifstream in(userPath_, std::ios::binary);
    if (!in) return;
    std::stringstream text;
    text << in.rdbuf();
    nlohmann::json j;
    std::string why;
    if (!ParseJson(text.str(), j, why) || !j.is_object()) {
        Log::Warning("analytics user file " + userPath_ + " is not a JSON object" +
                     (why.empty() ? "" : " (" + why + ")") + "; starting it afresh");
        return;
    }
    // Each field is checked by itself, so a bad user_id does not cost the stored properties.
    if (j.contains("user_id") && j["user_id"].is_string()) userId_ = j["user_id"].get<std::string>();
    if (j.contains("properties") && j["properties"].is_object())
        for (auto it = j["properties"].begin(); it != j["properties"].end(); ++it)
            if (it.value().is_string()) properties_[it.key()] = it.value().get<std::string>();
}

DesktopAnalytics::~DesktopAnalytics() {
    if (file_) std::fclose(file_);
}

void DesktopAnalytics::LogEvent(const std::string& name, const AnalyticsParams& params) {
    if (eventsPath_.empty() || openFailed_) return;
    if (!file_) {
        // Append mode keeps the events of earlier runs.
        file_ = std::fopen(eventsPath_.c_str(), "ab");
        if (!file_) {
            // Remembering the failure makes later events return at once instead of retrying and
            // logging the same error each time.
            openFailed_ = true;
            Log::Error("analytics log " + eventsPath_ + " cannot be opened; events go to the trace only");
            return;
        }
    }
    nlohmann::ordered_json line;
    line["event"] = name;
    line["params"] = Analytics::ParamsJson(params);
    // The replace handler puts U+FFFD in place of invalid UTF-8, on which the default handler
    // would throw.
    std::string s = line.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
    s.push_back('\n');
    if (std::fwrite(s.data(), 1, s.size(), file_) != s.size() || std::fflush(file_) != 0)
        Log::Warning("analytics log " + eventsPath_ + ": event " + name + " could not be written in full");
}

void DesktopAnalytics::SetUserId(const std::string& id) {
    userId_ = id;
    SaveUser();
}

void DesktopAnalytics::SetUserProperty(const std::string& name, const std::string& value) {
    // The cast matters because isalpha and isalnum are undefined for negative char values, which
    // non-ASCII bytes can be. "level_2" passes, while "2nd" fails on its first character.
    bool ok = !name.empty() && name.size() <= 24 && std::isalpha(static_cast<unsigned char>(name[0]));
    for (char c : name) ok = ok && (std::isalnum(static_cast<unsigned char>(c)) || c == '_');
    if (!ok) throw std::invalid_argument("user property name \"" + name + "\" is not 1-24 letters, digits or _");
    properties_[name] = value;
    SaveUser();
}

void DesktopAnalytics::SaveUser() const {
    if (userPath_.empty()) return;
    nlohmann::ordered_json j;
    j["user_id"] = userId_;
    j["properties"] = properties_;
    std::string error;
    if (!ReplaceFile(userPath_, j.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace), &error))
        Log::Warning("analytics user file " + userPath_ + " cannot be written (" + error +
                     "); the one saved before is kept");
}

}  // namespace pk
