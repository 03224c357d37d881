/*
 * Loads scenes written as JSON text and checks that physics components come out with the fields
 * they were given, or that the load fails with a useful message. Each test writes its text to a
 * temporary file, hands the path to the engine's scene loader and then looks at the objects or at
 * the error string. The good scene also runs one frame, to show that the loaded parts work in the
 * simulation. The bad scenes must leave no body behind in the world.
 */
#include <fstream>

#include "PhysicsTestSupport.hpp"
#include "engine/physics/EdgeCollider2D.hpp"
#include "engine/physics/HingeJoint2D.hpp"
#include "engine/physics/LayerMask.hpp"
#include "engine/physics/PolygonCollider2D.hpp"

using namespace pk;
using namespace pk::test;

namespace {
// A game-side component with a layer mask field, as the player's ground test has.
struct MaskHolder : Component {
    LayerMask mask;
};
// Makes the type name and its mask field known to the scene loader, which is what lets the JSON
// below use "type": "MaskHolder".
PK_REGISTER_COMPONENT(MaskHolder, [](TypeBuilder<MaskHolder>& t) { t.Field("mask", &MaskHolder::mask); });

struct SceneFileTest : PhysicsTest {
    std::string Write(const std::string& text) {
        std::string path = ::testing::TempDir() + "/physics_scene.json";
        // The stream is a temporary, so it is flushed and closed at the end of this statement,
        // before the caller loads the file. Every call overwrites the same path.
        std::ofstream(path) << text;
        return path;
    }
    GameObject* ByName(const char* n) {
        // Objects already marked destroyed can still be in the list, so they are passed over. The
        // result is borrowed from the engine, and null when no live object has the name.
        for (auto& o : e.objects())
            if (o->name() == n && !o->destroyed()) return o.get();
        return nullptr;
    }
};
}  // namespace

TEST_F(SceneFileTest, PhysicsComponentsLoadWithTheirFields) {
    // The arm points at the lift by its id, "lift", while the checks below look objects up by
    // name, "Lift". Door and Hill give no position.
    std::string path = Write(R"({"name": "P", "objects": [
      {"id": "lift", "name": "Lift", "layer": "Platform", "position": [0, 2], "components": [
        {"type": "Rigidbody2D", "bodyType": "Kinematic", "mass": 3, "gravityScale": 0.5, "linearDrag": 1.5,
         "angularDrag": 2, "freezeRotation": true, "collisionDetection": "Continuous"},
        {"type": "BoxCollider2D", "size": [2, 0.5], "offset": [0, 0.1], "friction": 0.1, "bounciness": 0.3},
        {"type": "MaskHolder", "mask": ["Ground", "Platform"]}]},
      {"id": "door", "name": "Door", "tag": "Door", "layer": "Trigger", "components": [
        {"type": "CircleCollider2D", "radius": 0.75, "isTrigger": true}]},
      {"id": "hill", "name": "Hill", "layer": "Ground", "components": [
        {"type": "PolygonCollider2D", "points": [[0, 0], [4, 0], [4, 2], [2, 1], [0, 2]]},
        {"type": "EdgeCollider2D", "points": [[0, 3], [4, 3]]}]},
      {"id": "arm", "name": "Arm", "position": [3, 2], "components": [
        {"type": "Rigidbody2D"},
        {"type": "HingeJoint2D", "connectedBody": {"ref": "lift"}, "anchor": [-1, 0], "useMotor": true,
         "motorSpeed": 45, "maxMotorTorque": 50, "useLimits": true, "lowerAngle": -30, "upperAngle": 60}]}
    ]})");
    std::string error;
    // An assert, because the lines below dereference what the load created.
    ASSERT_TRUE(e.scenes().LoadNow(path, &error)) << error;
    auto* rb = ByName("Lift")->GetComponent<Rigidbody2D>();
    EXPECT_EQ(rb->bodyType(), RigidbodyType2D::Kinematic);
    EXPECT_FLOAT_EQ(rb->mass(), 3);
    EXPECT_FLOAT_EQ(rb->gravityScale(), 0.5f);
    EXPECT_FLOAT_EQ(rb->linearDrag(), 1.5f);
    EXPECT_FLOAT_EQ(rb->angularDrag(), 2);
    EXPECT_TRUE(rb->freezeRotation());
    EXPECT_EQ(rb->collisionDetection(), CollisionDetectionMode2D::Continuous);
    auto* box = ByName("Lift")->GetComponent<BoxCollider2D>();
    EXPECT_EQ(box->size(), Vec2(2, 0.5f));
    EXPECT_EQ(box->offset(), Vec2(0, 0.1f));
    EXPECT_FLOAT_EQ(box->friction(), 0.1f);
    EXPECT_FLOAT_EQ(box->bounciness(), 0.3f);
    // The names in the file have to end up as the same bits that GetMask builds from them.
    EXPECT_EQ(ByName("Lift")->GetComponent<MaskHolder>()->mask.value, LayerMask::GetMask({"Ground", "Platform"}));
    auto* door = ByName("Door")->GetComponent<CircleCollider2D>();
    EXPECT_TRUE(door->isTrigger());
    EXPECT_FLOAT_EQ(door->radius(), 0.75f);
    EXPECT_EQ(ByName("Hill")->GetComponent<PolygonCollider2D>()->points().size(), 5u);
    EXPECT_EQ(ByName("Hill")->GetComponent<EdgeCollider2D>()->points().size(), 2u);
    auto* hinge = ByName("Arm")->GetComponent<HingeJoint2D>();
    // The reference in the file names an object, but the joint holds that object's Rigidbody2D.
    EXPECT_EQ(hinge->connectedBody(), rb);
    EXPECT_TRUE(hinge->useMotor());
    EXPECT_FLOAT_EQ(hinge->motorSpeed(), 45);
    EXPECT_FLOAT_EQ(hinge->lowerAngle(), -30);
    EXPECT_FLOAT_EQ(hinge->upperAngle(), 60);
    // The joint's connection and the collider shapes are looked at only after a frame has run.
    Steps(1);
    EXPECT_TRUE(hinge->connected());
    // The notch at (2, 1) makes the outline concave, and five corners cut into triangles give 5 -
    // 2 = 3.
    EXPECT_EQ(ByName("Hill")->GetComponent<PolygonCollider2D>()->shapeCount(), 3);  // concave: three triangles
    // The point is 0.5 from the door's centre at the origin, inside its radius of 0.75. The hill
    // starts at y = 0 and the lift's box is near y = 2, so nothing else covers it.
    EXPECT_EQ(Physics2D::OverlapPoint({0, -0.5f}), door);
}

TEST_F(SceneFileTest, BadPhysicsDataFailsTheLoadNamingTheField) {
    struct Bad {
        const char* component;
        const char* message;
    };
    // Each message is only a fragment to search for in the error. The first outline fails because
    // its edges (0, 0)-(1, 1) and (1, 0)-(0, 1) meet at (0.5, 0.5). For the unknown body type, the
    // error has to mention Kinematic, a value the file did not contain.
    const Bad bad[] = {
        {R"({"type": "PolygonCollider2D", "points": [[0, 0], [1, 1], [1, 0], [0, 1]]})", "cross"},
        {R"({"type": "PolygonCollider2D", "points": [[0, 0], [1, 0]]})", "at least 3 points"},
        {R"({"type": "EdgeCollider2D", "points": [[1, 1], [1, 1]]})", "2 distinct points"},
        {R"({"type": "Rigidbody2D", "bodyType": "Floating"})", "Kinematic"},
        {R"({"type": "BoxCollider2D", "size": 3})", "expected [x, y]"},
        {R"({"type": "MaskHolder", "mask": ["Ground", "Lava"]})", "unknown layer \"Lava\""},
    };
    for (const Bad& b : bad) {
        SCOPED_TRACE(b.component);
        // The tail closes, in order, the component list, the object, the object list and the
        // scene, so each table entry must be one complete component.
        std::string path =
            Write(std::string(R"({"name": "Bad", "objects": [{"id": "thing", "components": [)") + b.component + "]}]}");
        std::string error;
        EXPECT_FALSE(e.scenes().LoadNow(path, &error));
        EXPECT_NE(error.find(b.message), std::string::npos) << error;
        // The object has an id but no name, so the id is what the error must use to point at it.
        EXPECT_NE(error.find("thing"), std::string::npos) << error;
    }
    // Checked once after all the failed loads, so a body left over from any of them would show.
    EXPECT_EQ(world->bodyCount(), 0);
}
