#pragma once
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

namespace pk {

// Reads a whole rig or animator file; failures throw Error naming the file.
template <class Error>
nlohmann::json ReadAnimJsonFile(const std::filesystem::path& file) {
    std::ifstream in(file);
    if (!in) throw Error(file.string() + ": cannot open the file");
    std::stringstream text;
    text << in.rdbuf();
    try {
        return nlohmann::json::parse(text.str());
    } catch (const nlohmann::json::parse_error& e) {
        throw Error(file.string() + ": not valid JSON: " + e.what());
    }
}

}  // namespace pk
