/*
 * Runs the bytes through the readers of remote config records, settings and sheet tables. Each
 * target goes on to a second step only when the first yields something to work on, so the deeper
 * code meets fuzzed values too.
 */
#include <nlohmann/json.hpp>

#include "engine/core/JsonText.hpp"
#include "engine/core/Log.hpp"
#include "fuzz/targets/FuzzTargets.hpp"
#include "game/services/ApiInfor.hpp"
#include "game/services/DesktopRemoteConfig.hpp"
#include "game/services/ServiceSettings.hpp"
#include "game/services/SheetTable.hpp"

namespace pk::fuzz {

void RemoteRecord(std::string_view bytes) {
    Log::SetEchoToStderr(false);
    RemoteConfigService::Table values;
    std::string why;
    if (!DesktopRemoteConfig::ParseRecord(std::string(bytes), values, why)) return;
    // Each value may be the application record the start-up reads.
    for (const auto& [key, text] : values) {
        // Fresh for each value, so nothing carries over from one record to the next.
        ApiInfor out;
        std::vector<std::string> problems;
        ApiInfor::Parse(text, ApiInfor{}, out, problems);
        (void)out.ToJson().dump();
    }
}

void Settings(std::string_view bytes) {
    Log::SetEchoToStderr(false);
    nlohmann::json j;
    std::string why;
    if (!ParseJson(bytes, j, why)) return;
    ServiceSettings s = ServiceSettings::Apply(j, "fuzz/settings.json", ServiceSettings{});
    (void)s.AndroidApiInfor.ToJson().dump();
}

void SheetTable(std::string_view bytes) {
    const std::string text(bytes);
    // Name lookup before :: skips functions, so SheetTable here is the class and not this
    // function.
    SheetTable::Rows rows = pk::SheetTable::Split(text);
    std::string why;
    // The first cells stand for what a record would give as the sheet's ids.
    if (!rows.empty() && rows[0].size() >= 2)
        (void)pk::SheetTable::ExportAddress("https://docs.example", rows[0][0], rows[0][1], why);
}

}  // namespace pk::fuzz
