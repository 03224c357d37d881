/*
 * Runs the game's binary on scene files with one mistake apiece and checks that it fails with a
 * message naming the file, the object and the field or other cause. BadContent writes a small
 * content folder, kCases pairs scene texts with the parts their message must hold, and the first
 * test tries them both when validating and when running. The second test is the counterpart: a
 * scene that looks like an id clash and must still be accepted.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <vector>

#include "RunHelpers.hpp"

using namespace pk::test;

namespace {

// A content folder of its own: the build list, and the prefabs a case needs.
struct BadContent {
    // The folder is set up before the constructor body runs, which then writes into it.
    std::string dir = FreshDir("bad_scene_content");
    BadContent() {
        std::filesystem::create_directories(dir + "/prefabs");
        // The build list can stay empty, because the tests name their scene with --scene-file.
        Write("build.json", R"({"scenes": []})");
        // Box has one child, Lid, so an instance of it brings two objects. The override cases and
        // the numbering test depend on that.
        Write("prefabs/Box.json", R"({"name": "Box", "components": [{"type": "Rigidbody2D"}],
            "children": [{"name": "Lid", "id": "lid"}]})");
    }
    void Write(const std::string& name, const std::string& text) const { std::ofstream(dir + "/" + name) << text; }
    // Prefab L0 holds four instances of L1, which holds four of L2, ... down to L<levels>.
    void FanOut(int levels) const {
        // A few small files describe a huge tree: FanOut(12) writes 13 prefabs, yet L0 expands to
        // 4^12 = 16777216 leaves. The last level is written after the loop as a plain object,
        // which ends the nesting.
        for (int i = 0; i < levels; ++i) {
            std::string kids;
            for (int k = 0; k < 4; ++k)
                kids += std::string(k ? "," : "") + "{\"prefab\": \"L" + std::to_string(i + 1) + "\"}";
            Write("prefabs/L" + std::to_string(i) + ".json", "{\"name\": \"L\", \"children\": [" + kids + "]}");
        }
        Write("prefabs/L" + std::to_string(levels) + ".json", R"({"name": "Leaf"})");
    }
};

// One bad scene: what labels a failed check, scene is the full file text, and says lists fragments
// looked for one by one, so their order and the words between them are free.
struct Case {
    const char* what;
    std::string scene;
    std::vector<std::string> says;  // each part of the one message
};

// Wraps a comma-separated list of objects into a scene, so a case spells out just the objects that
// matter.
std::string Objects(const std::string& list) { return R"({"name": "Bad", "objects": [)" + list + "]}"; }

// 5000 nested arrays. In its case they sit inside the scene object, the objects array and the
// object "deep", which makes the 5003 levels the message reports.
const std::string kDeep = std::string(5000, '[') + std::string(5000, ']');

// The numbers are picked to cross different limits. 1e999 is beyond a double; 1e39 fits a double
// but not a float, which ends near 3.4e38; 99999999999 is beyond a 32-bit integer. The radius 3e38
// still fits a float, so it has to be refused as a shape and not as a number. The duplicate id
// cases cover instance against instance and both orders of instance and plain object.
const std::vector<Case> kCases = {
    {"a number too large in a field",
     Objects(R"({"id": "crate", "components": [{"type": "Rigidbody2D", "mass": 1e999}]})"),
     {"object \"crate\"", "component \"Rigidbody2D\"", "field \"mass\"", "too large"}},
    {"a number too large for a float",
     Objects(R"({"id": "crate", "components": [{"type": "Rigidbody2D", "mass": 1e39}]})"),
     {"field \"mass\"", "too large"}},
    {"an integer too large",
     Objects(R"({"id": "hud", "components": [{"type": "SetupLevel", "levelType": 99999999999}]})"),
     {"component \"SetupLevel\"", "field \"levelType\"", "too large"}},
    {"an infinite position",
     Objects(R"({"id": "far", "position": [-1e999, 0]})"),
     {"object \"far\"", "field \"position\""}},
    {"an absurd position",
     Objects(R"({"id": "far", "position": [1e30, 0]})"),
     {"object \"far\"", "field \"position\""}},
    {"an absurd scale", Objects(R"({"id": "huge", "scale": 1e30})"), {"object \"huge\"", "field \"scale\""}},
    {"a box Box2D cannot take",
     Objects(
         R"({"id": "slab", "scale": 1000, "components": [{"type": "Rigidbody2D"}, {"type": "BoxCollider2D", "size": [1e9, 1e9]}]},
                {"id": "floor", "components": [{"type": "BoxCollider2D", "size": [10, 1]}]})"),
     {"object \"slab\"", "component \"BoxCollider2D\"", "field \"size\""}},
    {"a circle Box2D cannot take",
     Objects(
         R"({"id": "ball", "components": [{"type": "Rigidbody2D"}, {"type": "CircleCollider2D", "radius": 3e38}]})"),
     {"component \"CircleCollider2D\"", "field \"radius\""}},
    {"a negative drag",
     Objects(
         R"({"id": "crate", "components": [{"type": "Rigidbody2D", "linearDrag": -1}, {"type": "BoxCollider2D"}]})"),
     {"component \"Rigidbody2D\"", "field \"linearDrag\""}},
    {"a body type out of range",
     Objects(R"({"id": "crate", "components": [{"type": "Rigidbody2D", "bodyType": 7}]})"),
     {"component \"Rigidbody2D\"", "field \"bodyType\"", "7 is no value"}},
    {"a level type out of range",
     Objects(R"({"id": "setup", "components": [{"type": "SetupLevel", "levelType": 1000000}]})"),
     {"component \"SetupLevel\"", "field \"levelType\"", "1000000 is no value"}},
    {"a child name that is not text in an override",
     Objects(R"({"prefab": "Box", "id": "box", "add": [{"name": 5}], "children": {"Lid2": {"active": false}}})"),
     {"object \"box\"", "no child named \"Lid2\""}},
    {"a component type that is not text in an override",
     Objects(R"({"prefab": "Box", "id": "box", "add": [{"name": "Extra", "components": [{"type": 5}]}],
                 "children": {"Extra": {"components": {"Rigidbody2D": {"mass": 2}}}}})"),
     {"object \"box/Extra\"", "\"type\""}},
    {"an instance with the id of another instance",
     Objects(R"({"prefab": "Box", "id": "box"}, {"prefab": "Box", "id": "box"})"),
     {"object \"box\": duplicate id \"box\""}},
    {"an instance with the id of an object",
     Objects(R"({"id": "box"}, {"prefab": "Box", "id": "box"})"),
     {"object \"box\": duplicate id \"box\""}},
    {"an object with the id of an instance",
     Objects(R"({"prefab": "Box", "id": "box"}, {"id": "box"})"),
     {"object \"box\"", "duplicate id \"box\""}},
    {"an instance id that is not text", Objects(R"({"prefab": "Box", "id": 3})"), {"\"id\" must be a string"}},
    {"a deeply nested scene", Objects(R"({"id": "deep", "comment": )" + kDeep + "}"), {"nested 5003 levels deep"}},
    {"prefab instances that multiply",
     Objects(R"({"prefab": "L0", "id": "tree"})"),
     {"more than 100000 prefab instances"}},
};

TEST(BadScene, EveryBadSceneGivesItsOneMessageAndFails) {
    BadContent content;
    // Needed by the last case alone, whose scene asks for L0; the prefabs lie unused during the
    // others.
    content.FanOut(12);
    const std::string scene = content.dir + "/bad.json";
    for (const Case& c : kCases) {
        // The same path is reused, so the old text must be cut off: a shorter scene would
        // otherwise keep the tail of a longer one.
        std::ofstream(scene, std::ios::trunc) << c.scene;
        // Both ways of loading a scene must refuse it, so a mistake cannot pass validation and
        // then surface in a run, or the other way round.
        for (const char* mode : {"--validate", "--headless --seconds 0.5"}) {
            // A new data folder for each run keeps one run's saved state from affecting the next.
            std::string data = FreshDir("bad_scene_data");
            auto r = RunBinary(std::string(mode) + " --content " + content.dir + " --data-dir " + data +
                               " --scene-file " + scene);
            EXPECT_NE(r.exitCode, 0) << c.what << " (" << mode << ")\n" << r.out;
            // The message must name the scene file too, which holds for all cases and so is not
            // repeated in their lists.
            EXPECT_NE(r.out.find(scene), std::string::npos) << c.what << " (" << mode << ")\n" << r.out;
            for (const std::string& part : c.says)
                EXPECT_NE(r.out.find(part), std::string::npos) << c.what << " (" << mode << "): " << part << "\n"
                                                               << r.out;
        }
    }
}

// Instances without an id get a generated one, and that must give way to an id written in the
// scene even if the written one comes first in the file.
TEST(BadScene, UnnamedInstancesNeverTakeAnIdGivenInTheScene) {
    BadContent content;
    // The second unnamed instance would be numbered Box#4 after the four objects before it.
    content.Write("good.json", Objects(R"({"prefab": "Box"}, {"prefab": "Box", "id": "Box#4"}, {"prefab": "Box"},
        {"id": "watcher", "components": [{"type": "HingeJoint2D", "connectedBody": {"ref": "Box#4"}}]})"));
    // Exit code 0 covers two things: no duplicate id was reported, and the joint's reference to
    // "Box#4" was accepted.
    auto r = RunBinary("--validate --content " + content.dir + " --scene-file " + content.dir + "/good.json");
    EXPECT_EQ(r.exitCode, 0) << r.out;
}

}  // namespace
