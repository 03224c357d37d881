// The rules a registration declares beside its fields (a required link, a component its
// object must carry, a rule of its own, a base's rules) are checked once a scene's references
// are resolved: a scene that breaks one fails to load, naming file, object, component and field.
#include <gtest/gtest.h>

#include <fstream>

#include "BuildPaths.hpp"
#include "TestComponents.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/SceneLoader.hpp"

using namespace pk;
using pk::test::Recorder;

namespace {

// Both links are declared required below and speed is not, so leaving speed out raises no problem.
struct Anchored : Component {
    Ref<GameObject> anchor;
    std::vector<Ref<GameObject>> stops;
    float speed = 0;
};

struct Shown : Component {};

struct Switch : Component {
    Ref<GameObject> door, lamp;
};

struct Carrier : Component {
    Ref<GameObject> cargo;
};
// Its registration lists the inherited cargo field again without Required, so cargo is mandatory
// only through InheritRules.
struct Crane : Carrier {
    Ref<GameObject> hook;
};

// Its registration marks a plain number as required. That is a mistake in the registration and not
// in a scene, and the tests expect it to be reported as such.
struct Miswritten : Component {
    float speed = 0;
};
// Gets no registration here, which makes it a base that OnUnlisted cannot inherit rules from.
struct Unlisted : Component {};
struct OnUnlisted : Unlisted {};

}  // namespace

PK_REGISTER_COMPONENT(Anchored, [](TypeBuilder<Anchored>& t) {
    t.Field("anchor", &Anchored::anchor)
        .Required()
        .Field("stops", &Anchored::stops)
        .Required()
        .Field("speed", &Anchored::speed);
});
PK_REGISTER_COMPONENT(Shown, [](TypeBuilder<Shown>& t) {
    t.RequireComponent<Recorder>("shows nothing without a Recorder on its object");
});
PK_REGISTER_COMPONENT(Switch, [](TypeBuilder<Switch>& t) {
    // The check sees the component with its links resolved. A lamp alone passes, no link at all is
    // reported against door, and a door is followed to see what its object carries.
    t.Field("door", &Switch::door).Field("lamp", &Switch::lamp).Check([](const Switch& s, LinkProblems& out) {
        if (!s.door && !s.lamp) out.Add("door", "neither a door nor a lamp: the switch does nothing");
        // The null test comes first because door may be empty while lamp is set.
        if (s.door && !s.door->GetComponent<Recorder>())
            out.Add("door", "\"" + s.door->name() + "\" has no Recorder to open");
    });
});
PK_REGISTER_COMPONENT(Carrier, [](TypeBuilder<Carrier>& t) { t.Field("cargo", &Carrier::cargo).Required(); });
PK_REGISTER_COMPONENT(Crane, [](TypeBuilder<Crane>& t) {
    // InheritRules is called last, yet the base's problems are expected ahead of the derived
    // type's: cargo, then hook.
    t.Field("cargo", &Crane::cargo).Field("hook", &Crane::hook).Required().InheritRules<Carrier>();
});
PK_REGISTER_COMPONENT(Miswritten, [](TypeBuilder<Miswritten>& t) { t.Field("speed", &Miswritten::speed).Required(); });
PK_REGISTER_COMPONENT(OnUnlisted, [](TypeBuilder<OnUnlisted>& t) { t.InheritRules<Unlisted>(); });

namespace {

const std::string kContent = std::string(PK_TEST_DATA_DIR) + "/content";
// Has to be defined ahead of kCases, which reads it while being initialised; globals in one file
// are initialised in order of definition.
const std::string kNotLinked = "not linked: set it to {\"ref\": \"<object id>\"}";

// Gives each test a fresh Engine with the build list loaded and one more prefab, Lift, supplied
// from memory.
struct RulesFixture : ::testing::Test {
    Engine e{kContent};
    void SetUp() override {
        e.scenes().LoadBuildList();
        std::vector<std::pair<std::string, nlohmann::json>> prefabs;
        // Lift links its stop to its own child but leaves anchor out, so an instance breaks a rule
        // unless the scene overrides anchor.
        prefabs.emplace_back("Lift", nlohmann::json::parse(R"({"name": "Lift",
            "components": [{"type": "Anchored", "stops": [{"ref": "top"}]}],
            "children": [{"id": "top", "name": "Top"}]})"));
        e.scenes().AdoptPrefabs(std::move(prefabs));
    }
};

std::string WriteTemp(const std::string& name, const std::string& text) {
    std::string path = ::testing::TempDir() + "/" + name;
    // The stream is a temporary, closed and flushed at the end of this statement, before the path
    // is handed to a loader.
    std::ofstream(path) << text;
    return path;
}

std::string Objects(const std::string& objects) { return R"({"name": "Rules", "objects": [)" + objects + "]}"; }

struct Case {
    const char* rule;
    std::string objects;
    std::vector<std::string> lines;  // each after "FILE: "
};

// The comparison covers the full error text, so an extra or reordered problem fails a case too.
// The validator test picks its case by index, so new entries belong at the end.
const Case kCases[] = {
    {"a plain link",
     R"({"id": "a", "components": [{"type": "Anchored", "stops": [{"ref": "a"}]}]})",
     {"object \"a\": component \"Anchored\": field \"anchor\": " + kNotLinked}},
    {"a list of links needs one",
     R"({"id": "a", "components": [{"type": "Anchored", "anchor": {"ref": "a"}, "stops": []}]})",
     {"object \"a\": component \"Anchored\": field \"stops\": no links: add at least one {\"ref\": \"<object id>\"}"}},
    {"every entry of a list",
     R"({"id": "a", "components": [{"type": "Anchored", "anchor": {"ref": "a"}, "stops": [{"ref": "a"}, null]}]})",
     {"object \"a\": component \"Anchored\": field \"stops[1]\": " + kNotLinked}},
    {"a component the object needs",
     R"({"id": "s", "components": [{"type": "Shown"}]})",
     {"object \"s\": component \"Shown\": shows nothing without a Recorder on its object"}},
    {"a rule of its own: one of two links",
     R"({"id": "w", "components": [{"type": "Switch"}]})",
     {"object \"w\": component \"Switch\": field \"door\": neither a door nor a lamp: the switch does nothing"}},
    {"a rule of its own: what the linked object carries",
     R"({"id": "w", "components": [{"type": "Switch", "door": {"ref": "gate"}}]}, {"id": "gate", "name": "Gate"})",
     {"object \"w\": component \"Switch\": field \"door\": \"Gate\" has no Recorder to open"}},
    {"a base's rules, then its own",
     R"({"id": "c", "components": [{"type": "Crane"}]})",
     {"object \"c\": component \"Crane\": field \"cargo\": " + kNotLinked,
      "object \"c\": component \"Crane\": field \"hook\": " + kNotLinked}},
    {"the path of an object without an id",
     R"({"id": "rig", "children": [{"name": "Arm", "children": [{"name": "Hand",
         "components": [{"type": "Carrier"}]}]}]})",
     {"object \"rig/Arm/Hand\": component \"Carrier\": field \"cargo\": " + kNotLinked}},
    {"inside a prefab instance",
     R"({"prefab": "Lift", "id": "lift1"})",
     {"object \"lift1\": component \"Anchored\": field \"anchor\": " + kNotLinked}},
    {"a required field that is no link",
     R"({"id": "m", "components": [{"type": "Miswritten"}]})",
     {"object \"m\": component \"Miswritten\": its registration is wrong: \"speed\" is declared required but is not "
      "a link field"}},
    {"every problem of the scene at once",
     R"({"id": "s", "components": [{"type": "Shown"}]}, {"id": "c", "components": [{"type": "Carrier"}]})",
     {"object \"s\": component \"Shown\": shows nothing without a Recorder on its object",
      "object \"c\": component \"Carrier\": field \"cargo\": " + kNotLinked}},
};

TEST_F(RulesFixture, ASceneBreakingARuleFailsToLoadNamingFileObjectComponentAndField) {
    int i = 0;
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.rule);
        // Each case gets its own file name, since the path is part of the expected message.
        std::string path = WriteTemp("rules" + std::to_string(i++) + ".json", Objects(c.objects));
        std::string expected;
        // Problems are joined by newlines with the path repeated on each, so two problems give two
        // complete lines.
        for (const std::string& l : c.lines) expected += (expected.empty() ? "" : "\n") + path + ": " + l;
        std::string err;
        size_t before = e.objects().size();
        EXPECT_FALSE(e.scenes().LoadNow(path, &err));
        EXPECT_EQ(err, expected);
        EXPECT_LE(e.objects().size(), before);  // nothing half-built is left behind
    }
}

TEST_F(RulesFixture, ASceneKeepingEveryRuleLoadsAndWakes) {
    // Object a points forward to c, which works because links are resolved after the objects
    // exist, and lift1 fills the anchor its prefab lacks with the prefab's own child top.
    std::string path = WriteTemp("rules_kept.json", Objects(R"(
        {"id": "a", "components": [{"type": "Anchored", "anchor": {"ref": "c"}, "stops": [{"ref": "a"}]}]},
        {"id": "s", "components": [{"type": "Recorder", "label": "s"}, {"type": "Shown"}]},
        {"id": "w", "components": [{"type": "Switch", "door": {"ref": "s"}}]},
        {"id": "c", "components": [{"type": "Crane", "cargo": {"ref": "a"}, "hook": {"ref": "w"}}]},
        {"prefab": "Lift", "id": "lift1", "components": {"Anchored": {"anchor": {"ref": "top"}}}})"));
    test::CallLog::Get().clear();
    std::string err;
    ASSERT_TRUE(e.scenes().LoadNow(path, &err)) << err;
    // Only the one Recorder writes to the log, and under its label s, which shows that fields are
    // filled before Awake runs.
    EXPECT_EQ(test::CallLog::Get(), (std::vector<std::string>{"s:Awake", "s:OnEnable"}));
}

// The validator sees the same lines, after its own checks have looked at the built scene.
TEST_F(RulesFixture, TheValidatorReportsTheSameLinesAndStillRunsItsChecks) {
    // This case has two problems on one object, so the order of the lines is checked as well.
    const Case& c = kCases[6];  // the crane
    bool inspected = false;
    try {
        // Validate reports by throwing, and it passes the built objects to the callback before it
        // throws.
        SceneLoader::Validate(e, nlohmann::json::parse(Objects(c.objects)), "rules.json",
                              [&](const std::vector<GameObject*>& objects) { inspected = objects.size() == 1; });
        ADD_FAILURE() << "the crane's missing links passed";
    } catch (const SceneError& err) {
        // lines() keeps the problems as separate strings, where LoadNow joins them into one.
        std::vector<std::string> expected;
        for (const std::string& l : c.lines) expected.push_back("rules.json: " + l);
        EXPECT_EQ(err.lines(), expected);
    }
    EXPECT_TRUE(inspected);
}

// A prefab made at run time is held to the same rules: the object is not made, and the error
// says why, as for any other broken definition.
TEST_F(RulesFixture, InstantiatingAPrefabThatBreaksARuleMakesNothingAndSaysWhy) {
    std::vector<std::string> errors;
    // The sink writes into a local vector by reference, so it has to be removed before that vector
    // goes out of scope.
    int sink = Log::AddSink([&](LogLevel level, std::string_view text) {
        if (level == LogLevel::Error) errors.emplace_back(text);
    });
    size_t before = e.objects().size();
    EXPECT_EQ(e.Instantiate("Lift", {0, 0}), nullptr);
    Log::RemoveSink(sink);
    EXPECT_EQ(e.objects().size(), before);
    EXPECT_EQ(errors, (std::vector<std::string>{"cannot instantiate prefab: prefabs/Lift.json: object \"Lift\": "
                                                "component \"Anchored\": field \"anchor\": " +
                                                kNotLinked}));
}

// Compares the registry's whole list, not just the entries of this file, so a wrong registration
// added elsewhere in the same test program would show up here. No scene is loaded: the mistakes
// are found from the declarations alone.
TEST(ComponentRules, RegistrationsDeclaredWrongAreListed) {
    EXPECT_EQ(Registry::Instance().DeclarationProblems(),
              (std::vector<std::string>{
                  "Miswritten: \"speed\" is declared required but is not a link field",
                  "OnUnlisted: its registration inherits rules from a type that is not registered",
              }));
}

}  // namespace
