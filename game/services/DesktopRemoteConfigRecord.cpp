#include <nlohmann/json.hpp>

#include "engine/core/JsonText.hpp"
#include "game/services/DesktopRemoteConfig.hpp"

// The record's reader, apart from the downloads, so that it can be built and fuzzed on its own.
namespace pk {

using json = nlohmann::json;

bool DesktopRemoteConfig::ParseRecord(const std::string& text, Table& out, std::string& why) {
    json j;
    if (!ParseJson(text, j, why)) {
        why = "it is " + why;
        return false;
    }
    if (!j.is_object()) {
        why = std::string("it is a JSON ") + j.type_name() + ", not an object of remote keys";
        return false;
    }
    out.clear();
    for (auto it = j.begin(); it != j.end(); ++it)
        out[it.key()] = it.value().is_string() ? it.value().get<std::string>() : it.value().dump();
    return true;
}

}  // namespace pk
