/*
 * Works out from the content folder which levels can be played and how long each replay runs.
 * DiscoverLevels takes the names from BuildList, derives the scene and replay paths from each, and
 * has ReplayLength read the duration; FirstScene reads the same list afresh.
 */
#include "bench/suite/LevelCatalog.hpp"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <stdexcept>

namespace pk::bench {

namespace {
namespace fs = std::filesystem;

std::vector<std::string> BuildList(const std::string& contentDir) {
    std::ifstream in(contentDir + "/build.json");
    if (!in) throw std::runtime_error("cannot read " + contentDir + "/build.json");
    nlohmann::json doc = nlohmann::json::parse(in);
    return doc.at("scenes").get<std::vector<std::string>>();
}

double ReplayLength(const std::string& path) {
    std::ifstream in(path);
    if (!in) throw std::runtime_error("cannot read replay " + path);
    double last = 0;
    std::string line;
    int n = 0;
    while (std::getline(in, line)) {
        ++n;
        // Blank lines are passed over but already counted, so the number in the error matches the
        // file.
        if (line.find_first_not_of(" \t\r") == std::string::npos) continue;
        // With exceptions off, bad JSON comes back as a discarded value and ends in the same
        // message as a missing "t".
        nlohmann::json e = nlohmann::json::parse(line, nullptr, false);
        if (e.is_discarded() || !e.contains("t") || !e["t"].is_number())
            throw std::runtime_error(path + ":" + std::to_string(n) + ": not a timed input line");
        // Taking the maximum means the lines need not be in time order: 2.5, 7.25 and 4 return
        // 8.25. A replay without inputs returns 1.
        last = std::max(last, e["t"].get<double>());
    }
    return last + 1.0;
}
}  // namespace

std::vector<LevelEntry> DiscoverLevels(const std::string& contentDir) {
    std::vector<LevelEntry> out;
    for (const std::string& name : BuildList(contentDir)) {
        LevelEntry e;
        e.name = name;
        e.scenePath = contentDir + "/scenes/" + name + ".json";
        e.replayPath = contentDir + "/replays/" + name + ".jsonl";
        if (!fs::is_regular_file(e.scenePath) || !fs::is_regular_file(e.replayPath)) continue;
        e.fileBytes = fs::file_size(e.scenePath);
        e.replaySeconds = ReplayLength(e.replayPath);
        out.push_back(std::move(e));
    }
    return out;
}

std::string FirstScene(const std::string& contentDir) {
    auto list = BuildList(contentDir);
    if (list.empty()) throw std::runtime_error("the build list is empty");
    return list.front();
}

}  // namespace pk::bench
