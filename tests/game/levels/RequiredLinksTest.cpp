// Every plate and platform prefab dropped into a level with its links cleared: the validator
// names each link the game itself reports missing when the level runs, before it is played.
#include "BuildPaths.hpp"
#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
// GCC 12 warns falsely inside <regex> under the sanitizer build (maybe-uninitialized).
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"
#include <regex>
#include <set>
#include <sstream>

#include "tests/app/RunHelpers.hpp"

namespace pk::test {
namespace {

using nlohmann::json;

const std::string kContent = PK_CONTENT_DIR;

const char* const kPrefabs[] = {
    "PushButton01", "PushButton02", "PushButton03", "PushButton04", "PushButton05", "PushButton06", "PushButton07",
    "PushButton08", "PushButtonUp", "ButtonRotate", "CaunoiRotate", "NutBamLenScript", "MovingPlatform",
    "NewMovingPlatform", "MovePlatform1", "Crusher", "MoveForSecon", "AutoMovePlatform", "MoveObj", "MovingAuto",
    "Move2Platform", "Move2Platform1", "MoveRotate", "CarrierPlatform",
};

// Links a level only misses when played later or never says: two plates that quietly do
// nothing, and a roller's trigger that complains once the player walks in.
const std::map<std::string, std::set<std::string>> kSilentAtRunTime = {
    {"PushButton05", {"PushButton05.platform"}},
    {"PushButton07", {"PushButton07.platform", "PushButton07.StartPoint", "PushButton07.EndPoint"}},
    {"MoveRotate", {"CheckMove.moveRotate"}},
};

bool IsLink(const json& v) { return v.is_null() || (v.is_object() && v.contains("ref")); }

// Overrides that clear every link of an object definition and of its children (by name).
json ClearLinks(const json& def) {
    json ov = json::object();
    if (def.contains("components"))
        for (auto& c : def["components"]) {
            json fields = json::object();
            for (auto it = c.begin(); it != c.end(); ++it) {
                if (IsLink(*it)) fields[it.key()] = nullptr;
                bool allLinks = it->is_array() && !it->empty();
                if (allLinks)
                    for (auto& e : *it) allLinks = allLinks && IsLink(e);
                if (allLinks) fields[it.key()] = json::array();
            }
            if (!fields.empty()) ov["components"][c["type"].get<std::string>()] = fields;
        }
    if (def.contains("children"))
        for (auto& child : def["children"]) {
            if (child.contains("prefab") || !child.contains("name")) continue;
            json sub = ClearLinks(child);
            if (!sub.empty()) ov["children"][child["name"].get<std::string>()] = sub;
        }
    return ov;
}

std::set<std::string> Matches(const std::string& text, const std::regex& re) {
    std::set<std::string> out;
    for (std::sregex_iterator it(text.begin(), text.end(), re), end; it != end; ++it)
        out.insert((*it)[1].str() + "." + (*it)[2].str());
    return out;
}

TEST(RequiredLinks, TheValidatorNamesEveryLinkTheGameMissesWhenItRuns) {
    const json level = json::parse(ReadFile(std::string(PK_TEST_DATA_DIR) + "/scenes/good_level.json"));
    const std::regex validated(R"re(component "(\w+)": field "(\w+)": (not linked|no points|neither))re");
    const std::regex atRunTime(R"re((\w+) on '[^']*': field '(\w+)' is not set)re");
    int withLinks = 0;
    for (const char* prefab : kPrefabs) {
        SCOPED_TRACE(prefab);
        json overrides = ClearLinks(json::parse(ReadFile(kContent + "/prefabs/" + prefab + ".json")));
        if (overrides.empty()) continue;  // wired inside the prefab: nothing for a level to link
        ++withLinks;
        json scene = level;
        json instance = overrides;
        instance["prefab"] = prefab;
        instance["id"] = "thing";
        instance["position"] = {3, 3};
        scene["objects"].push_back(instance);
        std::string dir = FreshDir(std::string("links_") + prefab);
        std::ofstream(dir + "/scene.json") << scene.dump();

        RunResult v = RunBinary("--validate --content " + kContent + " --scene-file " + dir + "/scene.json");
        RunResult run = RunBinary("--headless --content " + kContent + " --data-dir " + dir + " --scene-file " + dir +
                                  "/scene.json --seconds 0.3 --trace " + dir + "/trace.jsonl");
        ASSERT_EQ(run.exitCode, 0) << run.out;
        std::set<std::string> reported = Matches(v.out, validated);
        std::set<std::string> missed = Matches(ReadFile(dir + "/trace.jsonl"), atRunTime);
        auto silent = kSilentAtRunTime.find(prefab);
        if (silent != kSilentAtRunTime.end()) missed.insert(silent->second.begin(), silent->second.end());
        EXPECT_FALSE(reported.empty()) << v.out;
        EXPECT_EQ(reported, missed) << v.out;
        EXPECT_EQ(v.exitCode, 1);
    }
    EXPECT_GT(withLinks, 0);
}

}  // namespace
}  // namespace pk::test
