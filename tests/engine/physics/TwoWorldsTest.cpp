/*
 * Runs two engines side by side and checks that the removal of a physics part is counted only by
 * the engine it belonged to. The count is read from each engine's own parts, so a counter shared
 * by the whole process would fail here. A table supplies the kinds of part to add and destroy, and
 * a last test covers parts that never had an object.
 */
#include <functional>
#include <memory>

#include "PhysicsTestSupport.hpp"
#include "engine/physics/HingeJoint2D.hpp"
#include "engine/physics/internal/PhysicsCounts.hpp"

using namespace pk;

namespace {
struct World {
    // Order matters: physics is installed into the finished engine, and the object gets its body
    // only after that.
    Engine engine{PK_CONTENT_DIR};
    PhysicsWorld& physics = PhysicsWorld::Install(engine);
    GameObject* object = engine.CreateObject("Body");
    World() { object->AddComponent<Rigidbody2D>(); }
    unsigned long partsRemoved() { return engine.parts().Get<PhysicsCounts>().partsRemoved; }
};

struct Part {
    const char* what;
    std::function<Component*(GameObject*)> add;
};

const Part kParts[] = {
    {"a collider", [](GameObject* go) -> Component* { return go->AddComponent<BoxCollider2D>(); }},
    {"a body",
     [](GameObject* go) -> Component* {
         // The world's own object already has a body, so this one goes on a second object.
         GameObject* other = go->engine().CreateObject("Other");
         return other->AddComponent<Rigidbody2D>();
     }},
    {"a joint", [](GameObject* go) -> Component* { return go->AddComponent<HingeJoint2D>(); }},
    {"a switched-off collider",
     [](GameObject* go) -> Component* {
         auto* c = go->AddComponent<BoxCollider2D>();
         // A disabled collider must still be counted when it is freed.
         c->SetEnabled(false);
         return c;
     }},
};
}  // namespace

// A physics part freed in one world is counted there, never in a world beside it.
TEST(TwoWorlds, AFreedPhysicsPartCountsInItsOwnWorldOnly) {
    for (const Part& part : kParts) {
        World first;
        World second;
        Component* c = part.add(first.object);
        // Both worlds run a frame before the counts are read, so anything done while the parts
        // settle in is already in the baseline.
        first.engine.Frame(1.0f / 60);
        second.engine.Frame(1.0f / 60);
        const unsigned long before = first.partsRemoved(), untouched = second.partsRemoved();
        first.engine.Destroy(c);
        // The frame lets a removal that waits for it take place. Only the first world steps, and
        // the second one's count must not move.
        first.engine.Frame(1.0f / 60);
        EXPECT_EQ(first.partsRemoved(), before + 1) << part.what;
        EXPECT_EQ(second.partsRemoved(), untouched) << part.what;
    }
}

// A part freed before it was ever given to an object was in no world's lists: it counts
// nowhere.
TEST(TwoWorlds, APartThatNeverJoinedAnObjectCountsNowhere) {
    World w;
    const unsigned long before = w.partsRemoved();
    // The reset runs the destructor at once, on a part with no object through which it could reach
    // an engine.
    std::make_unique<BoxCollider2D>().reset();
    std::make_unique<Rigidbody2D>().reset();
    std::make_unique<HingeJoint2D>().reset();
    EXPECT_EQ(w.partsRemoved(), before);
}
