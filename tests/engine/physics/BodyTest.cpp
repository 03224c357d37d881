/*
 * Sets up small physics scenes and steps them by hand to check rigid bodies: their types, mass,
 * forces, drag and the link between a body and its transform. One step is 0.02 s, and most
 * expected numbers follow from that and a chosen velocity or force. Where colliders matter,
 * downward rays report which object is at a place and which body it belongs to.
 */
#include <cmath>

#include "PhysicsTestSupport.hpp"

using namespace pk;
using namespace pk::test;

namespace {
struct BodyTest : PhysicsTest {
    Rigidbody2D* Body(GameObject* go) { return go->GetComponent<Rigidbody2D>(); }
};
}  // namespace

TEST_F(BodyTest, SwitchingBodyTypeAtRunTime) {
    GameObject* box = Crate("Box", {0, 5});
    Rigidbody2D* rb = Body(box);
    rb->SetBodyType(RigidbodyType2D::Static);
    Steps(20);
    EXPECT_FLOAT_EQ(box->transform()->position().y, 5.0f);
    rb->SetBodyType(RigidbodyType2D::Dynamic);
    Steps(20);
    float fallen = box->transform()->position().y;
    // These bounds are loose; they need only show that the box falls again once it is dynamic.
    EXPECT_LT(fallen, 4.5f);
    EXPECT_LT(rb->velocity().y, -3.0f);
    // Kinematic: keeps its velocity, gravity no longer changes it.
    rb->SetBodyType(RigidbodyType2D::Kinematic);
    rb->SetVelocity({1, 0});
    // 25 steps are 0.5 s, so at speed 1 the box moves 0.5 along x.
    Steps(25);
    EXPECT_NEAR(box->transform()->position().y, fallen, 1e-4f);
    EXPECT_NEAR(box->transform()->position().x, 0.5f, 1e-3f);
    EXPECT_FLOAT_EQ(rb->velocity().y, 0.0f);
}

TEST_F(BodyTest, MassIsWhatIsSetWhateverTheColliderSize) {
    for (float size : {0.25f, 1.0f, 4.0f}) {
        SCOPED_TRACE(size);
        // Scaling the x position with the size, to 2.5, 10 and 40, keeps the shapes of one pass
        // clear of those left from earlier passes.
        GameObject* box = Crate("Box", {size * 10, 10}, {size, size});
        GameObject* ball = Ball("Ball", {size * 10, 20}, size);
        for (GameObject* go : {box, ball}) {
            Rigidbody2D* rb = Body(go);
            rb->SetMass(2);
            rb->SetGravityScale(0);
            // An impulse of 4 on a mass of 2 gives a speed of 2. A mass that still followed the
            // collider's area would give another speed for each size.
            rb->AddForce({4, 0}, ForceMode2D::Impulse);
        }
        Steps(1);
        EXPECT_NEAR(Body(box)->velocity().x, 2.0f, 1e-4f);
        EXPECT_NEAR(Body(ball)->velocity().x, 2.0f, 1e-4f);
    }
}

TEST_F(BodyTest, ForcesImpulsesAndTorque) {
    GameObject* box = Crate("Box", {0, 0});
    Rigidbody2D* rb = Body(box);
    rb->SetMass(2);
    rb->SetGravityScale(0);
    // Changes the velocity by 10 / 2 * 0.02 = 0.1.
    rb->AddForce({10, 0});  // for one step of 0.02 s
    Steps(1);
    EXPECT_NEAR(rb->velocity().x, 0.1f, 1e-5f);
    Steps(1);  // forces do not carry over
    EXPECT_NEAR(rb->velocity().x, 0.1f, 1e-5f);
    rb->SetVelocity({});
    rb->SetRotation(90);
    // The impulse of 2 on a mass of 2 gives a speed of 1, which the 90 degree turn directs along
    // the world's y axis.
    rb->AddRelativeForce({2, 0}, ForceMode2D::Impulse);  // its own x axis points up now
    Steps(1);
    EXPECT_NEAR(rb->velocity().x, 0.0f, 1e-4f);
    EXPECT_NEAR(rb->velocity().y, 1.0f, 1e-4f);
    rb->SetVelocity({});
    rb->AddTorque(1, ForceMode2D::Impulse);
    Steps(1);
    EXPECT_GT(rb->angularVelocity(), 1.0f);
    // The spin is cleared before the freeze, so a zero afterwards shows that the new torque had no
    // effect.
    rb->SetAngularVelocity(0);
    rb->SetFreezeRotation(true);
    rb->AddTorque(1, ForceMode2D::Impulse);
    Steps(1);
    EXPECT_FLOAT_EQ(rb->angularVelocity(), 0.0f);
    EXPECT_NEAR(rb->mass(), 2.0f, 1e-6f);
}

TEST_F(BodyTest, DragScalesVelocityByOneOverOnePlusStepTimesDrag) {
    for (float drag : {0.0f, 2.0f, 10.0f}) {
        SCOPED_TRACE(drag);
        GameObject* ball = Ball("Ball", {0, drag * 10});
        Rigidbody2D* rb = Body(ball);
        rb->SetGravityScale(0);
        rb->SetLinearDrag(drag);
        rb->SetVelocity({10, 0});
        Steps(10);
        // For drag 2 the factor over ten steps is 1.04 to the tenth, about 1.48, which leaves
        // about 6.76 of the initial 10. Drag 0 leaves the speed at 10.
        EXPECT_NEAR(rb->velocity().x, 10.0f / std::pow(1.0f + 0.02f * drag, 10.0f), 1e-3f);
        e.Destroy(ball);
        Steps(1);
    }
}

TEST_F(BodyTest, BodiesFollowTransformsTheGameMoves) {
    GameObject* crate = Crate("Crate", {0, 1});
    Body(crate)->SetGravityScale(0);
    GameObject* post = Block("Post", {-3, 1}, {1, 1});
    Steps(1);
    crate->transform()->SetPosition({6, 1});
    post->transform()->SetPosition({-8, 1});
    // A transform moved by the game reaches the physics in the next step, so the rays are cast
    // only after it.
    Steps(1);
    EXPECT_NEAR(Body(crate)->position().x, 6.0f, 1e-4f);
    // Names the first collider below height 10 at this x. Asking at the old places as well shows
    // that the shapes moved and left nothing behind.
    auto at = [&](float x) {
        RaycastHit2D h = Physics2D::Raycast({x, 10}, {0, -1});
        return h ? h.collider->name() : std::string("nothing");
    };
    EXPECT_EQ(at(6), "Crate");
    EXPECT_EQ(at(0), "nothing");
    EXPECT_EQ(at(-8), "Post");
    EXPECT_EQ(at(-3), "nothing");
    // Through the body too: the transform follows at once.
    Body(crate)->SetPosition({2, 2});
    EXPECT_EQ(crate->transform()->position(), Vec2(2, 2));
    Steps(1);
    EXPECT_EQ(at(2), "Crate");
}

TEST_F(BodyTest, MovingKinematicPlatformCarriesChildrenAndTheirColliders) {
    GameObject* platform = Object("Platform", {0, 0}, "Platform");
    auto* rb = platform->AddComponent<Rigidbody2D>();
    rb->SetBodyType(RigidbodyType2D::Kinematic);
    platform->AddComponent<BoxCollider2D>()->SetSize({3, 0.5f});
    GameObject* post = e.CreateObject("Post", platform->transform());
    post->transform()->SetLocalPosition({1, 1});
    // The post has no body of its own, so its collider belongs to the platform's body, as the
    // rigidbody of the ray hit shows.
    post->AddComponent<BoxCollider2D>()->SetSize({0.5f, 1.5f});
    // A body of its own parented to the platform (a player riding it) goes along too.
    GameObject* rider = Object("Rider", {-2, 1}, "Player");
    rider->AddComponent<Rigidbody2D>()->SetGravityScale(0);
    rider->AddComponent<CircleCollider2D>()->SetRadius(0.2f);
    rider->transform()->SetParent(platform->transform());
    rb->SetVelocity({2, 0});
    // One second at speed 2 moves the platform by 2, the post from x = 1 to 3 and the rider from
    // -2 to 0.
    Steps(50);
    EXPECT_NEAR(platform->transform()->position().x, 2.0f, 1e-3f);
    EXPECT_NEAR(post->transform()->position().x, 3.0f, 1e-3f);
    RaycastHit2D h = Physics2D::Raycast({3, 10}, {0, -1});
    ASSERT_TRUE(h);
    EXPECT_EQ(h.collider->gameObject(), post);
    EXPECT_EQ(h.rigidbody, rb);
    // The post's centre is at height 1 and half its height is 0.75, so its top is at 1.75.
    EXPECT_NEAR(h.point.y, 1.75f, 1e-3f);
    // The ray ends at 10 - 8.8 = 1.2, low enough to hit the post's old top at 1.75 but too short
    // to reach the platform, whose top is at 0.25.
    EXPECT_FALSE(Physics2D::Raycast({1, 10}, {0, -1}, 8.8f));  // where the post was
    EXPECT_NEAR(rider->transform()->position().x, 0.0f, 0.05f);
    EXPECT_NEAR(Body(rider)->position().x, 0.0f, 0.05f);
}

TEST_F(BodyTest, AColliderPutUnderABodyAtRunTimeJoinsItAndLeavesWithIt) {
    GameObject* sign = Block("Sign", {5, 1}, {0.5f, 0.5f});
    // Gives null both when the ray hits nothing and when the collider it hits has no body.
    auto bodyAt = [](Vec2 from) {
        RaycastHit2D h = Physics2D::Raycast(from, {0, -1}, 20.0f);
        return h ? h.rigidbody : nullptr;
    };
    auto makeCart = [&](const char* name, Vec2 at) {
        GameObject* cart = Object(name, at, "Platform");
        auto* rb = cart->AddComponent<Rigidbody2D>();
        rb->SetBodyType(RigidbodyType2D::Kinematic);
        cart->AddComponent<BoxCollider2D>()->SetSize({0.5f, 0.5f});
        return rb;
    };
    Rigidbody2D* first = makeCart("First", {0, -3});
    Rigidbody2D* second = makeCart("Second", {0, -6});
    Steps(5);
    EXPECT_EQ(bodyAt({5, 10}), nullptr);  // standing on its own

    // The sign keeps its place in the world when it gets a new parent, so it is still at x = 5
    // although the cart is at x = 0.
    sign->transform()->SetParent(first->transform());
    first->SetVelocity({0, 1});
    Steps(25);  // half a second: the cart and the sign on it rise half a unit
    EXPECT_EQ(bodyAt({5, 10}), first);
    EXPECT_NEAR(sign->transform()->position().y, 1.5f, 1e-3f);

    sign->transform()->SetParent(second->transform());
    // The first cart is stopped, so any movement of the sign now comes from the second: 0.5 s at
    // speed 1 takes it from x = 5 to 5.5.
    first->SetVelocity({0, 0});
    second->SetVelocity({1, 0});
    Steps(25);
    EXPECT_EQ(bodyAt({5.5f, 10}), second);
    EXPECT_NEAR(sign->transform()->position().x, 5.5f, 1e-3f);
}

TEST_F(BodyTest, MovePositionArrivesInOneStepAndPushes) {
    GameObject* pusher = Object("Pusher", {0, 0.5f});
    auto* rb = pusher->AddComponent<Rigidbody2D>();
    rb->SetBodyType(RigidbodyType2D::Kinematic);
    pusher->AddComponent<BoxCollider2D>();
    GameObject* crate = Crate("Crate", {1.5f, 0.5f});
    Body(crate)->SetGravityScale(0);
    rb->MovePosition({0.2f, 0.5f});
    rb->MoveRotation(30);
    Steps(1);
    EXPECT_NEAR(pusher->transform()->position().x, 0.2f, 1e-4f);
    EXPECT_NEAR(pusher->transform()->rotation(), 30.0f, 1e-3f);
    // The move is for one step only: the body arrives with no velocity left, and the five steps
    // that follow must not carry it on.
    EXPECT_EQ(rb->velocity(), Vec2(0, 0));
    Steps(5);
    EXPECT_NEAR(pusher->transform()->position().x, 0.2f, 1e-4f);
    // Turned back so that a flat face meets the crate and pushes it straight along x.
    rb->MoveRotation(0);
    Steps(1);
    for (int i = 1; i <= 20; ++i) {
        // Twenty moves of 0.05 end at 0.2 + 1.0 = 1.2. Small moves let contact build up, where one
        // long jump could put the pusher inside or beyond the crate.
        rb->MovePosition({0.2f + 0.05f * i, 0.5f});
        Steps(1);
    }
    EXPECT_NEAR(pusher->transform()->position().x, 1.2f, 1e-3f);
    EXPECT_GT(crate->transform()->position().x, 2.1f);  // pushed, not passed through
}
