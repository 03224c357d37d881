/*
 * Drives a real Engine frame by frame and checks which component hooks run, in what order and on
 * which frame, along with reference expiry, transform parenting and seeded random numbers.
 * Recorder components append label:hook entries to one shared CallLog, and Take drains it, so an
 * expectation covers just the calls since the previous Take. The log outlives a single test, so
 * the call-order tests clear it before building their Engine. Frames are fixed at 1/60 s to make
 * the number of physics steps predictable.
 */
#include <gtest/gtest.h>

#include "BuildPaths.hpp"
#include "TestComponents.hpp"

using namespace pk;
using pk::test::CallLog;
using pk::test::Recorder;

namespace {
// Copies the log before clearing it, because Get hands out the shared log itself and not a
// snapshot.
std::vector<std::string> Take() {
    auto v = CallLog::Get();
    CallLog::Get().clear();
    return v;
}
}  // namespace

TEST(CallOrder, CreationStartAndFrameHooks) {
    CallLog::Get().clear();
    Engine e(PK_CONTENT_DIR);
    auto* go = e.CreateObject("A");
    go->AddComponent<Recorder>()->label = "a";
    // Awake and OnEnable run at creation, before the label was set.
    EXPECT_EQ(Take(), (std::vector<std::string>{"r:Awake", "r:OnEnable"}));
    // 1/60 s frames, 0.02 s steps: the first frame has no physics step, the second has one.
    e.Frame(1.0f / 60);
    EXPECT_EQ(Take(), (std::vector<std::string>{"a:Start", "a:Update", "a:LateUpdate"}));
    e.Frame(1.0f / 60);
    EXPECT_EQ(Take(), (std::vector<std::string>{"a:FixedUpdate", "a:Update", "a:LateUpdate"}));
    e.Destroy(go);
    e.Frame(1.0f / 60);
    // Only the tail is compared, since this frame may still run the object's ordinary hooks before
    // the pending destruction is carried out.
    auto log = Take();
    ASSERT_GE(log.size(), 2u);
    EXPECT_EQ(log[log.size() - 2], "a:OnDisable");
    EXPECT_EQ(log.back(), "a:OnDestroy");
    EXPECT_TRUE(e.objects().empty());
}

TEST(CallOrder, ObjectCreatedDuringUpdateStartsNextFrame) {
    CallLog::Get().clear();
    Engine e(PK_CONTENT_DIR);
    struct Spawner : Component {
        bool done = false;
        void Update() override {
            // Update runs again on later frames; the flag holds the test to one spawned object.
            if (done) return;
            done = true;
            auto* r = engine().CreateObject("late")->AddComponent<Recorder>();
            r->label = "late";
        }
    };
    e.CreateObject("S")->AddComponent<Spawner>();
    e.Frame(1.0f / 60);
    auto log = Take();
    EXPECT_EQ(log, (std::vector<std::string>{"r:Awake", "r:OnEnable"}));
    e.Frame(1.0f / 60);
    log = Take();
    ASSERT_FALSE(log.empty());
    EXPECT_EQ(log.front(), "late:Start");
}

TEST(CallOrder, DeactivationDisablesChildrenAndReactivationDoesNotReawake) {
    CallLog::Get().clear();
    Engine e(PK_CONTENT_DIR);
    auto* parent = e.CreateObject("P");
    auto* child = e.CreateObject("C", parent->transform());
    child->AddComponent<Recorder>()->label = "c";
    Take();
    parent->SetActive(false);
    EXPECT_FALSE(child->activeInHierarchy());
    EXPECT_EQ(Take(), (std::vector<std::string>{"c:OnDisable"}));
    e.Frame(1.0f / 60);
    EXPECT_TRUE(Take().empty());  // no Start, no Update while inactive
    parent->SetActive(true);
    EXPECT_EQ(Take(), (std::vector<std::string>{"c:OnEnable"}));
}

TEST(CallOrder, DisabledComponentGetsAwakeButNoUpdates) {
    CallLog::Get().clear();
    Engine e(PK_CONTENT_DIR);
    auto* go = e.CreateObject("A");
    go->SetActive(false);
    auto* r = go->AddComponent<Recorder>();
    r->label = "a";
    EXPECT_TRUE(Take().empty());  // inactive objects wake when first activated
    // With the component disabled first, activating the object yields Awake without OnEnable.
    r->SetEnabled(false);
    go->SetActive(true);
    EXPECT_EQ(Take(), (std::vector<std::string>{"a:Awake"}));
    e.Frame(1.0f / 60);
    EXPECT_TRUE(Take().empty());
    r->SetEnabled(true);
    e.Frame(1.0f / 60);
    // The engine has now run two frames, 2/60 = 0.033 s, which passes one 0.02 s step, so
    // FixedUpdate appears between Start and Update.
    EXPECT_EQ(Take(), (std::vector<std::string>{"a:OnEnable", "a:Start", "a:FixedUpdate", "a:Update", "a:LateUpdate"}));
}

TEST(Refs, ReadNullOnceTheTargetIsDestroyed) {
    Engine e(PK_CONTENT_DIR);
    auto* go = e.CreateObject("A");
    auto* r = go->AddComponent<Recorder>();
    Ref<GameObject> ro(go);
    Ref<Recorder> rc(r);
    e.Destroy(go);
    EXPECT_TRUE(ro);  // still there until the end of the frame
    e.Frame(1.0f / 60);
    EXPECT_FALSE(ro);
    EXPECT_FALSE(rc);
    EXPECT_EQ(rc.Get(), nullptr);
}

TEST(Refs, DestroyingAParentTakesItsChildren) {
    Engine e(PK_CONTENT_DIR);
    auto* parent = e.CreateObject("P");
    auto* child = e.CreateObject("C", parent->transform());
    Ref<GameObject> rc(child);
    e.Destroy(parent);
    e.Frame(1.0f / 60);
    EXPECT_FALSE(rc);
}

TEST(Transform, WorldPoseThroughParentsAndReparenting) {
    Engine e(PK_CONTENT_DIR);
    auto* p = e.CreateObject("P");
    p->transform()->SetPosition({10, 0});
    p->transform()->SetRotation(90);
    auto* c = e.CreateObject("C");
    // The offset from the parent is (10, 1) - (10, 0) = (0, 1); undoing the parent's 90 degree
    // turn gives the local position (1, 0) expected below.
    c->transform()->SetPosition({10, 1});
    c->transform()->SetParent(p->transform(), true);
    EXPECT_NEAR(c->transform()->position().x, 10, 1e-4);
    EXPECT_NEAR(c->transform()->position().y, 1, 1e-4);
    EXPECT_NEAR(c->transform()->localPosition().x, 1, 1e-4);  // rotated into the parent's frame
    EXPECT_NEAR(c->transform()->localPosition().y, 0, 1e-4);
    // The move is along world axes: the child's y goes from 1 to 6. Along the parent's rotated
    // axes it would have changed x instead.
    p->transform()->Translate({0, 5});
    EXPECT_NEAR(c->transform()->position().y, 6, 1e-4);
    c->transform()->SetParent(nullptr, true);
    EXPECT_NEAR(c->transform()->position().y, 6, 1e-4);
    EXPECT_EQ(p->transform()->childCount(), 0);
}

TEST(Random, SameSeedSameSequenceAndRanges) {
    Random a(42), b(42), c(43);
    bool differs = false;
    for (int i = 0; i < 100; ++i) {
        int x = a.Range(0, 10);
        EXPECT_EQ(x, b.Range(0, 10));
        EXPECT_GE(x, 0);
        EXPECT_LT(x, 10);
        float f = a.Range(-1.0f, 1.0f);
        EXPECT_EQ(f, b.Range(-1.0f, 1.0f));
        EXPECT_GE(f, -1.0f);
        EXPECT_LE(f, 1.0f);
        if (c.Range(0, 1000000) != a.Range(0, 1000000)) differs = true;
        // b must repeat the draw a has just made, or the two sequences would be out of step on the
        // next pass.
        b.Range(0, 1000000);
    }
    EXPECT_TRUE(differs);
    // An empty range returns its lower bound, although the upper bound is otherwise excluded for
    // integers.
    EXPECT_EQ(a.Range(5, 5), 5);
}
