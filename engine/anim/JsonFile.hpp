#pragma once
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "engine/core/JsonText.hpp"

namespace pk {

// Reads a whole rig or animator file; failures throw Error naming the file.
template <class Error>
nlohmann::json ReadAnimJsonFile(const std::filesystem::path& file) {
    std::ifstream in(file);
    if (!in) throw Error(file.string() + ": cannot open the file");
    std::stringstream text;
    text << in.rdbuf();
    nlohmann::json doc;
    if (std::string why; !ParseJson(text.str(), doc, why)) throw Error(file.string() + ": " + why);
    return doc;
}

}  // namespace pk
