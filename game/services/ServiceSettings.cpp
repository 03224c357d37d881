/*
 * Finds, reads and caches the services' settings. Load starts from the defaults in the struct and
 * lays the content file and then the data file over them through Apply. Current answers from the
 * override if there is one, else from a cache in the run context that is reloaded when either
 * folder changes.
 */
#include "game/services/ServiceSettings.hpp"

#include <cctype>
#include <fstream>
#include <memory>
#include <sstream>

#include "BuildPaths.hpp"
#include "engine/core/Engine.hpp"
#include "engine/core/JsonText.hpp"
#include "engine/core/Log.hpp"
#include "engine/run/RunContext.hpp"
#include "game/services/ServicesConfig.hpp"
#include "game/services/UrlSafety.hpp"

namespace pk {

namespace {
using json = nlohmann::json;

// nullopt when the file is missing; an error line and nullopt when it is not a JSON object.
std::optional<json> ReadObject(const std::string& path, bool required) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        // The flag affects only the report of a file that cannot be opened; malformed content is
        // logged for either file.
        if (required) Log::Error("settings file " + path + " cannot be read; built-in settings are used");
        return std::nullopt;
    }
    std::stringstream ss;
    ss << in.rdbuf();
    json j;
    std::string why;
    if (!ParseJson(ss.str(), j, why) || !j.is_object()) {
        Log::Error("settings file " + path + " is not a JSON object" + (why.empty() ? "" : " (" + why + ")") +
                   "; it is ignored");
        return std::nullopt;
    }
    return j;
}

// What the run read, and what a test put in its place: both end with the run's context.
struct Cache {
    // The two folders are the cache's key: settings is valid for exactly this pair.
    std::string contentDir, dataDir;
    std::unique_ptr<ServiceSettings> settings;
    std::optional<ServiceSettings> override;
};
Cache& TheCache() { return RunService<Cache>(); }
std::optional<ServiceSettings>& Override() { return TheCache().override; }
}  // namespace

ServiceSettings ServiceSettings::Load(const std::string& contentDir, const std::string& dataDir) {
    ServiceSettings s;
    std::string base = contentDir + "/settings.json";
    if (auto j = ReadObject(base, true)) s = Apply(*j, base, s);
    if (!dataDir.empty()) {
        std::string over = dataDir + "/settings.json";
        // The merged result so far is the base. If the content file sets rowIndex to 3 and this
        // one names only Prefix, rowIndex stays 3.
        if (auto j = ReadObject(over, false)) s = Apply(*j, over, s);
    }
    return s;
}

// The reference points into the cache or the override, so it must not be kept across a change of
// folder or a SetOverride call. Edits to the files go unnoticed while both folders stay the same.
const ServiceSettings& ServiceSettings::Current() {
    if (Override()) return *Override();
    std::string content = Engine::HasCurrent() ? Engine::Current().contentDir() : std::string(PK_CONTENT_DIR);
    std::string data = ServicesConfig::DataDir();
    Cache& c = TheCache();
    if (!c.settings || c.contentDir != content || c.dataDir != data) {
        c.settings = std::make_unique<ServiceSettings>(Load(content, data));
        c.contentDir = content;
        c.dataDir = data;
    }
    return *c.settings;
}

// Passing nullopt removes the override; settings already cached from the files are used again.
void ServiceSettings::SetOverride(std::optional<ServiceSettings> s) { Override() = std::move(s); }

}  // namespace pk
