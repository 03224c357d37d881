#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "TestComponents.hpp"

using namespace pk;
using pk::test::Recorder;

namespace {

// An object with a component and a watched transform, and a spare root to re-parent.
struct World {
    Engine engine{"."};
    GameObject* object = engine.CreateObject("Object");
    GameObject* spare = engine.CreateObject("Spare");
    Recorder* part = object->AddComponent<Recorder>();
    World() { object->transform()->Watch(); }
};

struct Change {
    const char* what;
    std::function<void(World&)> make;
    std::function<uint64_t(const WorldCounters&)> counted;
};

const Change kChanges[] = {
    {"a layer change", [](World& w) { w.object->SetLayer(2); },
     [](const WorldCounters& c) { return c.structureChanges; }},
    {"a component added", [](World& w) { w.object->AddComponent<Recorder>(); },
     [](const WorldCounters& c) { return c.structureChanges; }},
    {"a component destroyed",
     [](World& w) {
         w.engine.Destroy(w.part);
         w.engine.Frame(1.0f / 60);
     },
     [](const WorldCounters& c) { return c.structureChanges; }},
    {"a watched transform moved",
     [](World& w) {
         w.object->transform()->SetPosition({3, 4});
     },
     [](const WorldCounters& c) { return c.watchedChanges; }},
    {"an unwatched transform moved", [](World& w) { w.spare->transform()->SetLocalRotation(30); },
     [](const WorldCounters& c) { return c.transformVersion; }},
    {"a change of parent", [](World& w) { w.spare->transform()->SetParent(w.object->transform()); },
     [](const WorldCounters& c) { return c.parentChanges; }},
    {"an object made", [](World& w) { w.engine.CreateObject("More"); },
     [](const WorldCounters& c) { return c.nextObjectId; }},
};

}  // namespace

// Each engine counts its own changes: what one world does never moves another's counters,
// whichever of the two is the current engine.
TEST(TwoWorlds, AChangeCountsInItsOwnWorldOnly) {
    for (const Change& change : kChanges) {
        for (bool inFirst : {true, false}) {
            World first;
            World second;  // the current engine
            World& changed = inFirst ? first : second;
            World& other = inFirst ? second : first;
            const WorldCounters before = changed.engine.counters();
            const WorldCounters untouched = other.engine.counters();
            change.make(changed);
            EXPECT_GT(change.counted(changed.engine.counters()), change.counted(before))
                << change.what << (inFirst ? " in the first engine" : " in the current engine");
            EXPECT_EQ(other.engine.counters(), untouched)
                << change.what << (inFirst ? " in the first engine" : " in the current engine");
        }
    }
}

TEST(TwoWorlds, EachWorldNumbersItsOwnObjects) {
    Engine a{"."};
    GameObject* a1 = a.CreateObject("A1");
    Engine b{"."};
    GameObject* b1 = b.CreateObject("B1");
    GameObject* a2 = a.CreateObject("A2");
    EXPECT_EQ(a1->instanceId(), 1u);
    EXPECT_EQ(b1->instanceId(), 1u);
    EXPECT_EQ(a2->instanceId(), 2u);
}

namespace {
// A part that says, as it goes, how many of its world's components were freed before it.
struct Tally {
    int freed = 0;
    int* reportOnExit = nullptr;
    ~Tally() {
        if (reportOnExit) *reportOnExit = freed;
    }
};

struct CountsItsFreeing : Component {
    ~CountsItsFreeing() override { ++engine().parts().Get<Tally>().freed; }
};
}  // namespace

// A world's parts are its own, and outlast its objects: components still reach them as the
// engine frees them.
TEST(TwoWorlds, PartsBelongToTheirWorldAndOutliveItsObjects) {
    Engine b{"."};
    int reported = -1;
    {
        Engine a{"."};
        a.parts().Get<Tally>().reportOnExit = &reported;
        for (int i = 0; i < 3; ++i) a.CreateObject("Counted")->AddComponent<CountsItsFreeing>();
        b.CreateObject("Counted elsewhere")->AddComponent<CountsItsFreeing>();
        EXPECT_EQ(&a.parts().Get<Tally>(), &a.parts().Get<Tally>());
        EXPECT_NE(&a.parts().Get<Tally>(), &b.parts().Get<Tally>());
    }
    EXPECT_EQ(reported, 3);
    EXPECT_EQ(b.parts().Get<Tally>().freed, 0);
}

// Engines may end in any order: the current engine is always the newest of those still
// there, and none once all have gone.
TEST(TwoWorlds, TheCurrentEngineIsTheNewestStillThere) {
    for (bool firstEndsFirst : {true, false}) {
        auto first = std::make_unique<Engine>(".");
        auto second = std::make_unique<Engine>(".");
        auto third = std::make_unique<Engine>(".");
        EXPECT_EQ(&Engine::Current(), third.get());
        (firstEndsFirst ? first : second).reset();
        EXPECT_EQ(&Engine::Current(), third.get());
        third.reset();
        Engine* left = firstEndsFirst ? second.get() : first.get();
        ASSERT_TRUE(Engine::HasCurrent());
        EXPECT_EQ(&Engine::Current(), left);
        first.reset();
        second.reset();
        EXPECT_FALSE(Engine::HasCurrent());
    }
}
