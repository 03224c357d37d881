/*
 * Checks which contact callbacks components receive, in what order, and with what data, as bodies
 * land, rest, leave, or are switched off and destroyed. Most tests build a small scene with the
 * fixture's Block, Crate and Ball helpers, attach a ContactLog or a counter, advance the world
 * with Steps and read back what was logged. Several change the scene from inside a callback, so
 * they also pin down when SetActive, SetEnabled and Destroy take effect during contact delivery.
 */
#include "PhysicsTestSupport.hpp"

using namespace pk;
using namespace pk::test;

namespace {
// Adds nothing to PhysicsTest; it gives these tests a suite name of their own.
struct ContactTest : PhysicsTest {};

// Registered like game components, so the engine knows which contact hooks each overrides.
struct StayCounter : Component {
    int stays = 0, triggerStays = 0;
    void OnCollisionStay2D(const Collision2D&) override { ++stays; }
    void OnTriggerStay2D(Collider2D*) override { ++triggerStays; }
};
struct EnterCounter : Component {
    int enters = 0;
    void OnCollisionEnter2D(const Collision2D&) override { ++enters; }
};
// There are no fields to describe for these counters, hence the null second argument.
PK_REGISTER_COMPONENT(StayCounter, nullptr);
PK_REGISTER_COMPONENT(EnterCounter, nullptr);
}  // namespace

TEST_F(ContactTest, StaysReachTheComponentsThatTakeThemBesideOnesThatOnlyTakeEnters) {
    Block("Ground", {0, 0}, {10, 1});
    GameObject* quiet = Crate("Quiet", {-2, 1.2f});
    auto* onlyEnters = quiet->AddComponent<EnterCounter>();
    GameObject* box = Crate("Box", {2, 1.2f});
    auto* enters = box->AddComponent<EnterCounter>();
    auto* stays = box->AddComponent<StayCounter>();
    // The zone covers x 1 to 3 and y 0.2 to 2.2, so Box is inside it from the start and also rests
    // on the ground. Quiet, at x -2, is well outside, which is why the late listener counts no
    // trigger Stays.
    GameObject* zone = Block("Zone", {2, 1.2f}, {2, 2});
    zone->GetComponent<BoxCollider2D>()->SetIsTrigger(true);
    Steps(30);
    EXPECT_EQ(onlyEnters->enters, 1);
    EXPECT_EQ(enters->enters, 1);
    // Not an exact number: the first steps go to the short fall, from a bottom edge at 0.7 down to
    // the ground's top at 0.5.
    EXPECT_GE(stays->stays, 20);
    EXPECT_GE(stays->triggerStays, 20);
    // One added later, to an object whose other listener wants no Stays, hears them too.
    auto* late = quiet->AddComponent<StayCounter>();
    Steps(5);
    EXPECT_GE(late->stays, 4);
    EXPECT_EQ(late->triggerStays, 0);
}

TEST_F(ContactTest, BoxDroppedOnGroundGetsEnterStayExitWithPointsAndNormals) {
    GameObject* ground = Block("Ground", {0, 0}, {10, 1});
    GameObject* box = Crate("Box", {0, 2});
    auto* boxLog = box->AddComponent<ContactLog>();
    auto* groundLog = ground->AddComponent<ContactLog>();
    Steps(60);
    // These have to stop the test, because the Enter events are dereferenced below.
    ASSERT_EQ(boxLog->Count("Enter"), 1);
    ASSERT_EQ(groundLog->Count("Enter"), 1);
    // Shape shows a run of equal events once, so the many Stays of a resting box appear as a
    // single entry.
    EXPECT_EQ(boxLog->Shape(), (std::vector<std::string>{"Enter", "Stay"}));

    // A Collision2D is told from the receiver's side: collider, gameObject and rigidbody are the
    // other party, otherCollider and otherRigidbody the receiver's own. The ground has no body, so
    // rigidbody is null here.
    const Collision2D& hit = boxLog->First("Enter")->collision;
    EXPECT_EQ(hit.collider, ground->GetComponent<BoxCollider2D>());
    EXPECT_EQ(hit.otherCollider, box->GetComponent<BoxCollider2D>());
    EXPECT_EQ(hit.gameObject, ground);
    EXPECT_EQ(hit.rigidbody, nullptr);
    EXPECT_EQ(hit.otherRigidbody, box->GetComponent<Rigidbody2D>());
    EXPECT_GT(hit.relativeVelocity.y, 1.0f);  // the ground rushes up at the falling box
    // A box lying flat on a surface touches it at two points, both at the ground's top edge, y =
    // 0.5.
    ASSERT_EQ(hit.contactCount(), 2);
    for (auto& cp : hit.contacts) {
        EXPECT_NEAR(cp.point.y, 0.5f, 0.05f);
        EXPECT_NEAR(cp.normal.x, 0.0f, 1e-4f);
        EXPECT_NEAR(cp.normal.y, 1.0f, 1e-4f);  // from the ground toward the box
    }
    // The same touch from the ground's side: the parties are swapped, and the normal and the
    // relative velocity have the opposite sign.
    const Collision2D& seen = groundLog->First("Enter")->collision;
    EXPECT_EQ(seen.gameObject, box);
    EXPECT_EQ(seen.rigidbody, box->GetComponent<Rigidbody2D>());
    EXPECT_NEAR(seen.GetContact(0).normal.y, -1.0f, 1e-4f);
    EXPECT_LT(seen.relativeVelocity.y, -1.0f);

    // Resting: a Stay every step after the one that brought the Enter (one step a frame here).
    int stays = boxLog->Count("Stay");
    EXPECT_EQ(stays, static_cast<int>(boxLog->events.back().frame - boxLog->First("Enter")->frame));
    Steps(5);
    EXPECT_EQ(boxLog->Count("Stay"), stays + 5);
    EXPECT_EQ(boxLog->events.back().collision.contactCount(), 2);
    EXPECT_NEAR(boxLog->events.back().collision.GetContact(0).point.y, 0.5f, 0.02f);

    // A second box lands beside it while the ground is already hearing Stays.
    Crate("Late", {3, 2});
    Steps(60);
    // Stays at -1 if no Enter from Late was logged, and the assertion after the loop then stops
    // the test.
    long lateEnter = -1;
    int lateStays = 0;
    for (auto& ev : groundLog->events) {
        if (ev.other != "Late") continue;
        if (ev.kind == "Enter") lateEnter = ev.frame;
        if (ev.kind == "Stay") {
            ++lateStays;
            EXPECT_GT(ev.frame, lateEnter);
        }
    }
    ASSERT_GT(lateEnter, 0);
    // One Stay for each frame since the Enter, with none skipped and none doubled although the
    // ground hears two boxes at once.
    EXPECT_EQ(lateStays, static_cast<int>(e.clock().frameCount - lateEnter));

    // Moved straight to a height where nothing touches it. One step is enough for the Exit, which
    // carries no contact points because the touch is over.
    box->GetComponent<Rigidbody2D>()->SetPosition({0, 5});
    Steps(1);
    EXPECT_EQ(boxLog->Shape(), (std::vector<std::string>{"Enter", "Stay", "Exit"}));
    EXPECT_EQ(boxLog->events.back().collision.contactCount(), 0);
    // Three steps are too few to fall back from y = 5, so the Exit must still be the last event
    // and must not be repeated.
    Steps(3);
    EXPECT_EQ(boxLog->Count("Exit"), 1);
    EXPECT_EQ(boxLog->events.back().kind, "Exit");
}

TEST_F(ContactTest, AListenerAddedToARestingBoxAfterQuietStepsHearsStays) {
    Block("Ground", {0, 0}, {10, 1});
    GameObject* box = Crate("Box", {0, 2});
    Steps(120);  // settled: nothing changes anywhere for many steps
    auto* log = box->AddComponent<ContactLog>();
    Steps(5);
    // Only Stays are looked at, since the touch began long before this listener existed.
    EXPECT_GE(log->Count("Stay"), 4);
}

TEST_F(ContactTest, StaysGoOutInTheSameOrderAndStopForCollidersThatLeaveMeanwhile) {
    Block("Ground", {0, 0}, {20, 1});
    std::vector<std::string> order;  // crate names, one frame's Stays
    std::vector<ContactLog*> logs;
    for (const char* name : {"A", "B", "C", "D"}) {
        // Places the crates at x -4, -1, 2 and 5. With 3 units between centres and a width of 1
        // they touch the ground but not one another.
        GameObject* crate = Crate(name, {static_cast<float>(logs.size()) * 3.0f - 4.0f, 1.2f});
        ContactLog* log = crate->AddComponent<ContactLog>();
        log->onStay = [&order](ContactLog& self, const Collision2D&) { order.push_back(self.gameObject()->name()); };
        logs.push_back(log);
    }
    Steps(30);
    std::vector<std::string> settled;
    for (int i = 0; i < 5; ++i) {
        order.clear();
        Steps(1);
        ASSERT_EQ(order.size(), 4u);
        // The first round only supplies the order that the later ones are compared with.
        if (i > 0) {
            EXPECT_EQ(order, settled);
        }
        settled = order;
    }

    // The first crate to hear its Stay switches off the last one and destroys another:
    // the one switched off hears nothing more, the rest carry on in their order.
    const std::string first = settled.front(), off = settled.back(), gone = settled[1];
    // Looked up while the four crates are alive. Once one has been destroyed, its entry in logs
    // must not be followed any more.
    GameObject *offObj = nullptr, *goneObj = nullptr;
    for (ContactLog* log : logs) {
        if (log->gameObject()->name() == off) offObj = log->gameObject();
        if (log->gameObject()->name() == gone) goneObj = log->gameObject();
    }
    bool acted = false;
    for (ContactLog* log : logs)
        if (log->gameObject()->name() == first)
            log->onStay = [&](ContactLog& self, const Collision2D&) {
                order.push_back(self.gameObject()->name());
                // Later Stays only record the name. Without this guard the next step would call
                // Destroy again on an object that is already gone.
                if (acted) return;
                acted = true;
                offObj->SetActive(false);
                e.Destroy(goneObj);
            };
    order.clear();
    Steps(1);
    // The crate switched off was last in line, so its Stay was still to come in this very step and
    // has to be dropped. The destroyed one is checked only after the following steps.
    EXPECT_EQ(std::count(order.begin(), order.end(), off), 0);
    order.clear();
    Steps(3);  // the destroyed crate is freed by now: no Stay may reach it
    std::vector<std::string> expect;
    for (const std::string& n : settled)
        if (n != off && n != gone) expect.push_back(n);
    // Two crates are left, so three steps must give exactly six Stays.
    ASSERT_EQ(order.size(), 3 * expect.size());
    EXPECT_EQ(std::vector<std::string>(order.begin(), order.begin() + static_cast<long>(expect.size())), expect);

    offObj->SetActive(true);  // back: it hears Stays again once it touches
    Steps(5);
    // The list was not cleared, so only its tail is examined. With the crate back there are three
    // Stays a step, and the last three entries are those of the final step.
    EXPECT_GT(std::count(order.end() - 3, order.end(), off), 0);
}

TEST_F(ContactTest, TriggerReportsEnterAndExitOnceAndLetsBodiesThrough) {
    // There is no ground in this scene: only the zone, from y -0.5 to 0.5, lies in the ball's way,
    // and ending below -1 shows it did not hold the ball up.
    GameObject* zone = Block("Zone", {0, 0}, {4, 1}, "Trigger");
    zone->GetComponent<BoxCollider2D>()->SetIsTrigger(true);
    auto* zoneLog = zone->AddComponent<ContactLog>();
    GameObject* ball = Ball("Ball", {0, 2});
    auto* ballLog = ball->AddComponent<ContactLog>();
    Steps(60);
    EXPECT_LT(ball->transform()->position().y, -1.0f);
    EXPECT_EQ(zoneLog->Shape(), (std::vector<std::string>{"TriggerEnter", "TriggerStay", "TriggerExit"}));
    EXPECT_EQ(zoneLog->Count("TriggerEnter"), 1);
    EXPECT_EQ(zoneLog->Count("TriggerExit"), 1);
    EXPECT_EQ(zoneLog->First("TriggerEnter")->other, "Ball");
    EXPECT_EQ(ballLog->Shape(), (std::vector<std::string>{"TriggerEnter", "TriggerStay", "TriggerExit"}));
    EXPECT_EQ(ballLog->First("TriggerEnter")->other, "Zone");
}

TEST_F(ContactTest, CallbacksReachTheColliderObjectAndTheBodyObject) {
    GameObject* ground = Block("Ground", {0, 0}, {10, 1});
    auto* groundLog = ground->AddComponent<ContactLog>();
    GameObject* body = Object("Body", {0, 2}, "Player");
    body->AddComponent<Rigidbody2D>();
    auto* bodyLog = body->AddComponent<ContactLog>();
    // The body's object has no collider of its own; its only shape is on this child. Both objects
    // are therefore expected to hear the same landing.
    GameObject* feet = e.CreateObject("Feet", body->transform());
    feet->AddComponent<CircleCollider2D>()->SetRadius(0.3f);
    auto* feetLog = feet->AddComponent<ContactLog>();
    Steps(60);
    EXPECT_EQ(bodyLog->Count("Enter"), 1);
    EXPECT_EQ(feetLog->Count("Enter"), 1);
    ASSERT_EQ(groundLog->Count("Enter"), 1);
    const Collision2D& seen = groundLog->First("Enter")->collision;
    // The collider named is the child's, while gameObject below is the parent that carries the
    // body.
    EXPECT_EQ(seen.collider, feet->GetComponent<CircleCollider2D>());
    EXPECT_EQ(seen.gameObject, body);  // the body's object, as the game tags it
    // The ground's top at 0.5 plus the radius of 0.3.
    EXPECT_NEAR(body->transform()->position().y, 0.8f, 0.05f);
}

// In the first touch, one party is removed from inside its own or the other's callback, in four
// ways. In each round the pair must be dropped, with no Stay afterwards and an Exit for whoever is
// left to hear it.
TEST_F(ContactTest, GoingAwayInsideEnterIsSafeAndTheOtherSideHearsExit) {
    enum class Act { DestroySelf, DeactivateSelf, DeactivateOther, DisableOwnCollider };
    for (Act act : {Act::DestroySelf, Act::DeactivateSelf, Act::DeactivateOther, Act::DisableOwnCollider}) {
        SCOPED_TRACE(static_cast<int>(act));
        GameObject* ground = Block("Ground", {0, 0}, {10, 1});
        auto* groundLog = ground->AddComponent<ContactLog>();
        GameObject* box = Crate("Box", {0, 2});
        // Held outside the component, because in the DestroySelf round the box and its log no
        // longer exist when the results are checked.
        int boxEnters = 0, boxExits = 0;
        auto* boxLog = box->AddComponent<ContactLog>();
        boxLog->onEnter = [&](ContactLog& self, const Collision2D& c) {
            ++boxEnters;
            switch (act) {
                case Act::DestroySelf:
                    e.Destroy(self.gameObject());
                    break;
                case Act::DeactivateSelf:
                    self.gameObject()->SetActive(false);
                    break;
                case Act::DeactivateOther:
                    c.collider->gameObject()->SetActive(false);
                    break;
                case Act::DisableOwnCollider:
                    c.otherCollider->SetEnabled(false);
                    break;
            }
            // Counts the Exits already delivered by the time the action above returns, so it tells
            // an immediate Exit from one sent later. After Destroy this still uses the component,
            // which relies on objects not being freed in the middle of a callback.
            boxExits = self.Count("Exit");
        };
        Steps(60);
        EXPECT_EQ(boxEnters, 1);
        EXPECT_EQ(world->touchingPairCount(), 0);
        // Whoever heard Enter and is still there hears Exit, once.
        if (act != Act::DeactivateOther) {
            EXPECT_EQ(groundLog->Count("Exit"), groundLog->Count("Enter"));
        }
        EXPECT_LE(groundLog->Count("Enter"), 1);
        EXPECT_EQ(groundLog->Count("Stay"), 0);
        switch (act) {
            case Act::DestroySelf:
                EXPECT_EQ(groundLog->Shape(), (std::vector<std::string>{"Enter", "Exit"}));
                EXPECT_EQ(groundLog->events.back().other, "Box");
                break;
            case Act::DeactivateSelf:
                // A box that switched itself off is no longer active to be told of its own Exit.
                EXPECT_EQ(boxExits, 0);
                break;
            case Act::DeactivateOther:
                EXPECT_EQ(boxExits, 1);  // told at once that the ground went
                // A supported box would rest at y = 1, so this shows that it fell on through the
                // place where the ground had been.
                EXPECT_LT(box->transform()->position().y, -0.5f);
                break;
            case Act::DisableOwnCollider:
                EXPECT_EQ(boxExits, 1);  // its object is still there to hear it
                EXPECT_LT(box->transform()->position().y, -0.5f);
                break;
        }
        // Clears the scene for the next round, which builds a Ground and a Box at the same places.
        // The step lets the removal take effect first.
        e.DestroyAllSceneObjects();
        Steps(1);
    }
}

TEST_F(ContactTest, PlateCountsBodiesAndLetsGoOfDeactivatedAndDestroyedOnes) {
    Block("Ground", {0, 0}, {10, 1});
    // The plate fills the space from y 0.5 to 1.0, directly on the ground. As a trigger it does
    // not carry the crates, which rest with their lower halves inside it.
    GameObject* plateObj = Block("Plate", {0, 0.75f}, {4, 0.5f}, "Trigger");
    plateObj->GetComponent<BoxCollider2D>()->SetIsTrigger(true);
    auto* plate = plateObj->AddComponent<Plate>();
    GameObject* a = Crate("A", {-1, 2});
    GameObject* b = Crate("B", {1, 2});
    Steps(60);
    ASSERT_EQ(plate->inside.size(), 2u);
    a->SetActive(false);
    // Read without a step in between: switching a crate off must take it out of the list at once.
    // For the destroyed crate below, a step is run before looking.
    EXPECT_EQ(plate->inside, (std::vector<Collider2D*>{b->GetComponent<BoxCollider2D>()}));
    e.Destroy(b);
    Steps(1);
    EXPECT_TRUE(plate->inside.empty());
    // The crate comes back in the same place, already overlapping the plate, and has to be
    // reported as a new arrival.
    a->SetActive(true);
    Steps(2);
    EXPECT_EQ(plate->inside, (std::vector<Collider2D*>{a->GetComponent<BoxCollider2D>()}));
}
