// Every plate and platform prefab dropped into a level with its links cleared: the validator
// names each link its registration requires, and the game refuses the level with the same
// lines instead of running a plate that does nothing.
#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <nlohmann/json.hpp>

#include "BuildPaths.hpp"
// GCC 12 warns falsely inside <regex> under the sanitizer build (maybe-uninitialized).
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"
#include <regex>
#include <set>

#include "tests/app/RunHelpers.hpp"

namespace pk::test {
namespace {

using nlohmann::json;

// The same content directory gives the prefab files the overrides are built from and the --content
// argument of both runs, so the links cleared here are the ones the binary loads.
const std::string kContent = PK_CONTENT_DIR;

// What each prefab reports with every link it exposes cleared, as object: Component.field.
// The instance is "thing"; links wired inside the prefab stay set.
const std::map<std::string, std::set<std::string>> kMissing = {
    {"PushButton01", {"thing: PushButton01.Wheely"}},
    {"PushButton02", {"thing: PushButton02.Laser"}},
    {"PushButton03",
     {"thing: PushButton03.platform", "thing: PushButton03.StartPoint", "thing: PushButton03.EndPoint"}},
    {"PushButton04", {"thing: PushButton04.Laser"}},
    {"PushButton05", {"thing: PushButton05.platform"}},  // neither link: the plate does nothing
    {"PushButton06",
     {"thing: PushButton06.target", "thing: PushButton06.pushUP", "thing: PushButton06.StartPoint",
      "thing: PushButton06.EndPoint"}},
    {"PushButton07",
     {"thing: PushButton07.platform", "thing: PushButton07.StartPoint", "thing: PushButton07.EndPoint"}},
    {"PushButton08", {"thing: PushButton08.platform", "thing: PushButton08.EndPoint"}},
    {"PushButtonUp", {"thing: PushButtonUp.target", "thing: PushButtonUp.pos1", "thing: PushButtonUp.pos2"}},
    {"ButtonRotate", {"thing: ButtonRotate.target1", "thing: ButtonRotate.target2"}},
    {"CaunoiRotate", {"thing: CaunoiRotate.target1", "thing: CaunoiRotate.target2"}},
    {"NutBamLenScript",
     {"thing: NutBamLenScript.target", "thing: NutBamLenScript.pos1", "thing: NutBamLenScript.pos2"}},
    {"MovingPlatform", {"thing: MovingPlatform.platform", "thing: MovingPlatform.points"}},
    // MovingPlatform's rules, inherited.
    {"NewMovingPlatform", {"thing: NewMovingPlatform.platform", "thing: NewMovingPlatform.points"}},
    {"MovePlatform1",
     {"thing: MovePlatform1.platform", "thing: MovePlatform1.StartPoint", "thing: MovePlatform1.EndPoint"}},
    {"Crusher", {"thing: MovePlatform1.platform", "thing: MovePlatform1.StartPoint", "thing: MovePlatform1.EndPoint"}},
    {"MoveForSecon", {"thing: MoveForSecon.point1", "thing: MoveForSecon.point2", "thing: MoveForSecon.target"}},
    {"AutoMovePlatform", {"thing/Platform: AutoMovePlatform.endPos"}},
    {"MoveObj", {"thing: MoveObj.ObjectMove", "thing: MoveObj.targetPosition"}},
    {"MovingAuto", {"thing: MovingAuto.Rope", "thing: MovingAuto.pos1", "thing: MovingAuto.pos2"}},
    {"Move2Platform",
     {"thing/Lever: Move2Platform.platform1", "thing/Lever: Move2Platform.platform2", "thing/Lever: Move2Platform.pos1",
      "thing/Lever: Move2Platform.pos2"}},
    {"Move2Platform1",
     {"thing: Move2Platform1.platform1", "thing: Move2Platform1.platform2", "thing: Move2Platform1.pos1",
      "thing: Move2Platform1.pos2", "thing: Move2Platform1.canGat1", "thing: Move2Platform1.canGat2",
      "thing: Move2Platform1.canGat3"}},
    {"MoveRotate",
     {"thing/Roller: MoveRotate.point1", "thing/Roller: MoveRotate.point2", "thing/Roller: MoveRotate.ItemGraphics",
      "thing/CheckMove: CheckMove.moveRotate"}},
    {"CarrierPlatform", {}},  // wired inside the prefab: nothing for a level to link
    {"Bomb", {"thing: Bomb.circle"}},
    {"FactoryBomb", {"thing: Bomb.circle"}},
    {"FuseBomb",
     {"thing/Bomb: MovingPlatform.platform", "thing/Bomb: MovingPlatform.points", "thing/Zone: Bomb_Trigger.TheBomb"}},
    {"FactoryFuseBomb",
     {"thing/Bomb: MovingPlatform.platform", "thing/Bomb: MovingPlatform.points", "thing/Zone: Bomb_Trigger.TheBomb"}},
    {"Laser", {"thing: LaserDetect.allLasersInScene"}},
    {"JungleLaser", {"thing: LaserDetect.allLasersInScene"}},
    {"LaserTimed", {"thing: AutoLaser.Laser"}},
    {"JungleLaserTimed", {"thing: AutoLaser.Laser"}},
    {"LaserSweep", {"thing: LaseTweenning.target"}},
    {"JungleLaserSweep", {"thing: LaseTweenning.target"}},
    {"LightReceiver", {}},  // without a Rope a receiver only lights up
};

// Works on the JSON value alone: an unset field (null) and an object with a "ref" key both count.
// Component types, numbers and plain strings do not, so ClearLinks leaves them out of the
// overrides.
bool IsLink(const json& v) { return v.is_null() || (v.is_object() && v.contains("ref")); }

// Overrides that clear every link of an object definition and of its children (by name).
json ClearLinks(const json& def) {
    // The result has the shape of a prefab instance's overrides, not of the definition: the
    // components array becomes an object keyed by component type, and the children array an object
    // keyed by child name. Only links are written to it, so no other value is overridden.
    json ov = json::object();
    if (def.contains("components"))
        for (auto& c : def["components"]) {
            // Gathers one component's cleared links. The "type" entry is walked as well, but as a
            // string it is neither a link nor an array and so adds nothing.
            json fields = json::object();
            for (auto it = c.begin(); it != c.end(); ++it) {
                if (IsLink(*it)) fields[it.key()] = nullptr;
                // An array counts as links only when it has elements and each of them is a link:
                // two refs, or a ref and a null, are cleared, while [1, 2] or a ref beside a
                // number is kept. Without the check for an empty array the loop below would run
                // zero times and leave the flag true.
                bool allLinks = it->is_array() && !it->empty();
                if (allLinks)
                    for (auto& e : *it) allLinks = allLinks && IsLink(e);
                // A list of links is cleared to an empty array and not to null, so the field keeps
                // its array type and the list simply has no entries.
                if (allLinks) fields[it.key()] = json::array();
            }
            // A component without links leaves no entry, so the overrides name just the components
            // that change.
            if (!fields.empty()) ov["components"][c["type"].get<std::string>()] = fields;
        }
    if (def.contains("children"))
        for (auto& child : def["children"]) {
            // Children are addressed by name, so one without a name cannot be overridden. A child
            // that is itself a prefab instance is left as the outer prefab wired it.
            if (child.contains("prefab") || !child.contains("name")) continue;
            // Same steps one level down. A child "Lever" with a ref in its component comes back as
            // children, Lever, components, and its unset links are then expected under
            // "thing/Lever".
            json sub = ClearLinks(child);
            if (!sub.empty()) ov["children"][child["name"].get<std::string>()] = sub;
        }
    return ov;
}

// The problems text names in file, as object: Component.field.
std::set<std::string> Reported(const std::string& text, const std::string& file) {
    // The three groups are the object path, the component and the field. The match starts at the
    // colon that follows the file name, which lets the loop check whose problem it is. The re
    // delimiter is needed because the pattern itself contains a bracket followed by a quote, which
    // would end a plain raw string.
    const std::regex where(R"re(: object "([^"]+)": component "(\w+)": field "(\w+)": )re");
    std::set<std::string> out;
    for (std::sregex_iterator it(text.begin(), text.end(), where), end; it != end; ++it) {
        // Offset of the whole match from the start of text, which is also where the file name in
        // front of it must end.
        size_t at = static_cast<size_t>(it->position(0));
        // Keeps a problem only if the characters just before the match are exactly the file's
        // path. The size test comes first because the subtraction is unsigned and would wrap for a
        // match near the start of the text.
        if (at >= file.size() && text.compare(at - file.size(), file.size(), file) == 0)
            out.insert((*it)[1].str() + ": " + (*it)[2].str() + "." + (*it)[3].str());
    }
    // Being a set, it ignores the order of the lines and any repeats, so the two programs may
    // print the same problems differently arranged.
    return out;
}

// Each prefab gets a scene of its own, built from the sound level plus one instance with its links
// cleared, so every problem reported for that file can be compared with the one row of kMissing.
TEST(RequiredLinks, TheValidatorAndTheGameNameEveryLinkAPrefabLeavesUnset) {
    const json level = json::parse(ReadFile(std::string(PK_TEST_DATA_DIR) + "/scenes/good_level.json"));
    for (const auto& [prefab, missing] : kMissing) {
        SCOPED_TRACE(prefab);
        json instance = ClearLinks(json::parse(ReadFile(kContent + "/prefabs/" + prefab + ".json")));
        instance["prefab"] = prefab;
        instance["id"] = "thing";
        // Two numbers in braces become the JSON array [3, 3].
        instance["position"] = {3, 3};
        json scene = level;
        scene["objects"].push_back(instance);
        std::string dir = FreshDir("links_" + prefab);
        const std::string file = dir + "/scene.json";
        // The temporary stream is destroyed at the end of this statement, which flushes and closes
        // the file before the programs below open it.
        std::ofstream(file) << scene.dump();

        RunResult v = RunBinary("--validate --content " + kContent + " --scene-file " + file);
        // The time limit ends the run by itself for prefabs with nothing missing, where the level
        // is accepted and played.
        RunResult run = RunBinary("--headless --content " + kContent + " --data-dir " + dir + " --scene-file " + file +
                                  " --seconds 0.3");
        // The sets must be equal, so a link reported needlessly fails the test just as a forgotten
        // one does.
        EXPECT_EQ(Reported(v.out, file), missing) << v.out;
        EXPECT_EQ(Reported(run.out, file), missing) << run.out;
        // Both programs exit with 0 when nothing is missing. Otherwise the validator gives 1 and
        // the game 2, so the two codes are checked apart.
        EXPECT_EQ(v.exitCode, missing.empty() ? 0 : 1) << v.out;
        EXPECT_EQ(run.exitCode, missing.empty() ? 0 : 2) << run.out;
    }
}

}  // namespace
}  // namespace pk::test
