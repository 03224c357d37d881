/*
 * Loads scenes and prefabs from test content and from JSON written to temporary files, then checks
 * the objects built, the errors reported and which scene is active. The fixture loads the build
 * list first, and tests then ask for scenes by name, by index or by path. LoadNow has finished
 * when it returns, while LoadSceneAsync advances as frames run. The rest covers copying prefabs
 * and live objects, and prefabs handed over already parsed.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "BuildPaths.hpp"
#include "TestComponents.hpp"
#include "engine/core/SceneLoader.hpp"

using namespace pk;
using pk::test::Recorder;

namespace {
const std::string kContent = std::string(PK_TEST_DATA_DIR) + "/content";

struct SceneFixture : ::testing::Test {
    Engine e{kContent};
    void SetUp() override { e.scenes().LoadBuildList(); }
    GameObject* ByName(const char* n) {
        // Destroyed objects stay in the list until the end of the frame, so they are skipped. With
        // several matches the first one wins, and null means there is none.
        for (auto& o : e.objects())
            if (o->name() == n && !o->destroyed()) return o.get();
        return nullptr;
    }
};

std::string WriteTemp(const std::string& name, const std::string& text) {
    std::string path = ::testing::TempDir() + "/" + name;
    // The unnamed stream closes at the semicolon, so the text is written out before a test loads
    // the path.
    std::ofstream(path) << text;
    return path;
}
}  // namespace

TEST_F(SceneFixture, FieldsReferencesChildrenAndPrefabOverrides) {
    ASSERT_TRUE(e.scenes().LoadNow("First"));
    EXPECT_EQ(e.scenes().activeScene().name, "First");
    EXPECT_EQ(e.scenes().activeScene().buildIndex, 0);
    GameObject* a = ByName("A");
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->tag(), "Player");
    EXPECT_EQ(a->transform()->position(), Vec2(1, 2));
    EXPECT_EQ(a->transform()->GetChild(1)->gameObject()->name(), "Child1");
    auto* r = a->GetComponent<Recorder>();
    EXPECT_EQ(r->value, 3);
    EXPECT_FLOAT_EQ(r->speed, 1.5f);
    EXPECT_TRUE(r->flag);
    EXPECT_EQ(r->point, Vec2(4, 5));
    EXPECT_EQ(r->numbers, (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(r->target.Get(), ByName("B"));  // references reach inactive objects too
    GameObject* coin = ByName("Coin");
    ASSERT_NE(coin, nullptr);
    // A link to a component is written as a reference to the object holding it; here peer ends at
    // the Recorder of the coin, itself a prefab instance.
    EXPECT_EQ(r->peer.Get(), coin->GetComponent<Recorder>());
    auto* cr = coin->GetComponent<Recorder>();
    EXPECT_EQ(cr->value, 9);       // overridden
    EXPECT_EQ(cr->label, "coin");  // kept from the prefab
    EXPECT_EQ(cr->target.Get(), ByName("Sparkle"));
    EXPECT_EQ(coin->transform()->position(), Vec2(7, 0));
}

TEST_F(SceneFixture, AsyncLoadReportsProgressHoldsActivationAndKeepsPersistentObjects) {
    ASSERT_TRUE(e.scenes().LoadNow("First"));
    auto op = e.scenes().LoadSceneAsync("Second");
    // Holds the loaded scene back: progress climbs to 0.9 and stays there, isDone remains false
    // and First stays active until this is set to true.
    op->allowSceneActivation = false;
    float last = 0;
    for (int i = 0; i < 10; ++i) {
        e.Frame(1.0f / 60);
        EXPECT_GE(op->progress, last);
        last = op->progress;
    }
    EXPECT_FLOAT_EQ(op->progress, 0.9f);
    EXPECT_FALSE(op->isDone);
    EXPECT_EQ(e.scenes().activeScene().name, "First");
    op->allowSceneActivation = true;
    // One frame after the release is enough to switch scenes. A goes with its scene, while Keeper
    // is still found afterwards.
    e.Frame(1.0f / 60);
    EXPECT_TRUE(op->isDone);
    EXPECT_FLOAT_EQ(op->progress, 1.0f);
    EXPECT_EQ(e.scenes().activeScene().name, "Second");
    EXPECT_EQ(e.scenes().activeScene().buildIndex, 1);
    EXPECT_EQ(ByName("A"), nullptr);
    EXPECT_NE(ByName("Keeper"), nullptr);
    EXPECT_NE(ByName("S"), nullptr);
}

TEST_F(SceneFixture, OutOfRangeIndexAndUnknownNameFailWithoutChangingTheScene) {
    ASSERT_TRUE(e.scenes().LoadNow("First"));
    // The failure is already set on the returned operation, before a frame has run.
    auto op = e.scenes().LoadSceneAsync(7);
    EXPECT_TRUE(op->failed);
    EXPECT_NE(op->error.find("out of range"), std::string::npos);
    EXPECT_TRUE(e.scenes().LoadSceneAsync("Nope")->failed);
    e.Frame(1.0f / 60);
    EXPECT_EQ(e.scenes().activeScene().name, "First");
}

// Every kind of bad data fails with one message naming the file, the object and the field.
TEST_F(SceneFixture, BadDataNamesFileObjectAndField) {
    // A broken document and the fragments its message must contain; the rest of the wording is
    // left free.
    struct Case {
        const char* json;
        std::vector<std::string> expect;
    };
    const Case cases[] = {
        {R"({"objects": [ {"id": "x", "components": [{"type": "Nope"}]} ]})",
         {"object \"x\"", "\"Nope\"", "unknown component"}},
        {R"({"objects": [ {"id": "x", "components": [{"type": "Recorder", "bogus": 1}]} ]})",
         {"object \"x\"", "field \"bogus\"", "unknown field"}},
        {R"({"objects": [ {"id": "x", "components": [{"type": "Recorder", "value": "three"}]} ]})",
         {"field \"value\"", "integer"}},
        {R"({"objects": [ {"id": "x", "components": [{"type": "Recorder", "point": [1]}]} ]})",
         {"field \"point\"", "[x, y]"}},
        {R"({"objects": [ {"id": "x", "components": [{"type": "Recorder", "target": {"ref": "ghost"}}]} ]})",
         {"field \"target\"", "missing object \"ghost\""}},
        {R"({"objects": [ {"id": "x", "components": [{"type": "Recorder", "peer": {"ref": "y"}}]}, {"id": "y"} ]})",
         {"field \"peer\"", "no component"}},
        {R"({"objects": [ {"id": "x", "colour": 1} ]})", {"object \"x\"", "unknown key \"colour\""}},
        {R"({"objects": [ {"id": "x"}, {"id": "x"} ]})", {"duplicate id"}},
        {R"({"objects": [ {"prefab": "Missing"} ]})", {"unknown prefab \"Missing\""}},
        {R"({"objects": [ {"prefab": "Coin", "children": {"NoSuchChild": {}}} ]})", {"no child named \"NoSuchChild\""}},
        // An error inside an instance names that instance, not the prefab's shared object.
        {R"({"objects": [ {"prefab": "Coin", "id": "c1"}, {"prefab": "Coin", "id": "c2", "components": {"Recorder": {"bogus": 1}}} ]})",
         {"object \"c2\"", "field \"bogus\""}},
        {R"({"objects": [ {"id": "x", "position": [1, )", {"malformed JSON"}},
        {R"({"objecs": []})", {"unknown top-level key"}},
    };
    int i = 0;
    for (const auto& c : cases) {
        // The number keeps the files apart, so finding the path in the message shows that it names
        // this case's file.
        std::string path = WriteTemp("bad" + std::to_string(i++) + ".json", c.json);
        std::string err;
        size_t before = e.objects().size();
        EXPECT_FALSE(e.scenes().LoadNow(path, &err)) << c.json;
        EXPECT_NE(err.find(path), std::string::npos) << err;
        for (auto& part : c.expect)
            EXPECT_NE(err.find(part), std::string::npos) << "missing '" << part << "' in: " << err;
        EXPECT_LE(e.objects().size(), before);  // nothing half-built is left behind
    }
}

TEST_F(SceneFixture, InstantiateCopiesPrefabsAndObjectsWithTheirOwnReferences) {
    ASSERT_TRUE(e.scenes().LoadNow("First"));
    GameObject* a = e.Instantiate("Coin", {3, 3});
    ASSERT_NE(a, nullptr);
    // Copies a live object, not the prefab. A link inside the copied tree has to be pointed at the
    // copy's own child, or rb->target would still lead to the sparkle of a.
    GameObject* b = e.Instantiate(a, {5, 5});
    ASSERT_NE(b, nullptr);
    auto* rb = b->GetComponent<Recorder>();
    EXPECT_EQ(rb->target->transform()->parent(), b->transform());  // its own sparkle, not the original's
    EXPECT_EQ(b->transform()->position(), Vec2(5, 5));
    EXPECT_EQ(e.Instantiate("Missing", {0, 0}), nullptr);
}

namespace {
// Records in Awake which scene the engine calls active. The name is kept in a static, so the test
// can read it without finding the object.
struct SceneNameProbe : Component {
    static inline std::string seen;
    void Awake() override { seen = engine().scenes().activeScene().name; }
};
}  // namespace
PK_REGISTER_COMPONENT(SceneNameProbe, nullptr);

TEST_F(SceneFixture, ObjectsWakingInANewSceneSeeItAsTheActiveOne) {
    // With First loaded beforehand, switching the active scene only after the objects wake would
    // leave First in seen.
    ASSERT_TRUE(e.scenes().LoadNow("First"));
    // The document gives no name, so the expected one is that of the file without its extension.
    std::string path =
        WriteTemp("probe.json", R"({"objects": [ {"id": "p", "components": [{"type": "SceneNameProbe"}]} ]})");
    ASSERT_TRUE(e.scenes().LoadNow(path));
    EXPECT_EQ(SceneNameProbe::seen, "probe");
}

// Prefabs parsed ahead (at start-up) are the ones scenes build from; one already read keeps
// the document it was read as.
TEST_F(SceneFixture, AdoptedPrefabsAreBuiltAndOnesAlreadyReadAreKept) {
    const nlohmann::json& coin = e.scenes().Prefab("Coin");
    // Saved as text, because coin is only a reference and cannot show whether the document behind
    // it has changed since.
    const std::string coinBefore = coin.dump();
    std::vector<std::pair<std::string, nlohmann::json>> parsed;
    // The braces holding key and value pairs become an object and the braces around them an array,
    // so components is a list with one entry.
    parsed.emplace_back("Gem",
                        nlohmann::json{{"name", "Gem"}, {"components", {{{"type", "Recorder"}, {"label", "gem"}}}}});
    // Clashes with the Coin read above; if it replaced that one, the dump compared below would
    // contain NotACoin.
    parsed.emplace_back("Coin", nlohmann::json{{"name", "NotACoin"}});
    e.scenes().AdoptPrefabs(std::move(parsed));
    EXPECT_EQ(e.scenes().Prefab("Coin").dump(), coinBefore);
    std::string error;
    ASSERT_TRUE(e.scenes().LoadNow(WriteTemp("gem.json", R"({"name": "G", "objects": [{"prefab": "Gem"}]})"), &error))
        << error;
    GameObject* gem = ByName("Gem");
    ASSERT_NE(gem, nullptr);
    EXPECT_EQ(gem->GetComponent<Recorder>()->label, "gem");
}
