/*
 * Shared base for the physics tests: a fixture that owns an engine with a physics world installed,
 * builders for simple objects in it, and two components that watch contacts. A test puts objects
 * down through the builders, adds a ContactLog or Plate to those it wants to follow, then advances
 * time with Steps. During those frames the callbacks fill the log, which the test reads back by
 * kind, by first match or as a folded sequence. Builders return borrowed pointers to objects
 * created by the fixture's engine.
 */
#pragma once
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "BuildPaths.hpp"
#include "engine/core/Engine.hpp"
#include "engine/physics/BoxCollider2D.hpp"
#include "engine/physics/CircleCollider2D.hpp"
#include "engine/physics/Physics2D.hpp"
#include "engine/physics/PhysicsWorld.hpp"
#include "engine/physics/Rigidbody2D.hpp"

namespace pk::test {

// Records every contact callback its object gets, with a copy of what it was given.
class ContactLog : public Component {
public:
    struct Event {
        std::string kind;
        std::string other;
        Collision2D collision;
        // The clock's frame count when the callback ran, so events in different logs can be put in
        // order.
        long frame = 0;
    };
    std::vector<Event> events;
    // Optional hooks, run after the event is stored, so a hook that looks at the log already finds
    // the current event in it.
    std::function<void(ContactLog&, const Collision2D&)> onEnter;
    std::function<void(ContactLog&, Collider2D*)> onTriggerEnter;
    std::function<void(ContactLog&, const Collision2D&)> onStay;

    void OnCollisionEnter2D(const Collision2D& c) override {
        Add("Enter", c);
        if (onEnter) onEnter(*this, c);
    }
    void OnCollisionStay2D(const Collision2D& c) override {
        Add("Stay", c);
        if (onStay) onStay(*this, c);
    }
    void OnCollisionExit2D(const Collision2D& c) override { Add("Exit", c); }
    void OnTriggerEnter2D(Collider2D* o) override {
        // A trigger callback is given only the other collider, so the collision part stays empty.
        events.push_back({"TriggerEnter", o->name(), {}, Frame()});
        if (onTriggerEnter) onTriggerEnter(*this, o);
    }
    void OnTriggerStay2D(Collider2D* o) override { events.push_back({"TriggerStay", o->name(), {}, Frame()}); }
    void OnTriggerExit2D(Collider2D* o) override { events.push_back({"TriggerExit", o->name(), {}, Frame()}); }

    int Count(const std::string& kind) const {
        return static_cast<int>(std::count_if(events.begin(), events.end(), [&](auto& e) { return e.kind == kind; }));
    }
    // Points into events, so a later callback that grows the vector can leave the pointer
    // dangling; read it before stepping on. Null when the kind never occurred.
    const Event* First(const std::string& kind) const {
        for (auto& e : events)
            if (e.kind == kind) return &e;
        return nullptr;
    }
    // Kinds in order with runs of the same kind folded: Enter, Stay, Exit.
    std::vector<std::string> Shape() const {
        // Enter, Stay, Stay, Exit becomes Enter, Stay, Exit, so a test need not know how many
        // frames the contact lasted. Only neighbours fold: a second Enter after an Exit is kept.
        std::vector<std::string> out;
        for (auto& e : events)
            if (out.empty() || out.back() != e.kind) out.push_back(e.kind);
        return out;
    }

private:
    long Frame() const { return engine().clock().frameCount; }
    void Add(const char* kind, const Collision2D& c) { events.push_back({kind, c.collider->name(), c, Frame()}); }
};

// Counts the colliders inside its trigger, like a pressure plate.
class Plate : public Component {
public:
    std::vector<Collider2D*> inside;
    void OnTriggerEnter2D(Collider2D* c) override {
        // A repeated enter for the same collider is dropped, so the size stays a count of distinct
        // colliders and one exit is enough to remove it.
        if (std::find(inside.begin(), inside.end(), c) == inside.end()) inside.push_back(c);
    }
    void OnTriggerExit2D(Collider2D* c) override { std::erase(inside, c); }
};

struct PhysicsTest : ::testing::Test {
    Engine e{PK_CONTENT_DIR};
    // Must stay below the engine: members are built in declaration order, and Install needs a
    // finished engine.
    PhysicsWorld* world = &PhysicsWorld::Install(e);

    int Layer(const char* name) const { return e.LayerFromName(name); }

    GameObject* Object(const std::string& name, Vec2 pos, const char* layer = "Default") {
        GameObject* go = e.CreateObject(name);
        go->transform()->SetPosition(pos);
        go->SetLayer(e.LayerFromName(layer));
        return go;
    }
    // A static box (no body of its own).
    GameObject* Block(const std::string& name, Vec2 pos, Vec2 size, const char* layer = "Ground") {
        GameObject* go = Object(name, pos, layer);
        go->AddComponent<BoxCollider2D>()->SetSize(size);
        return go;
    }
    GameObject* Crate(const std::string& name, Vec2 pos, Vec2 size = {1, 1}, const char* layer = "Box") {
        GameObject* go = Object(name, pos, layer);
        go->AddComponent<Rigidbody2D>();
        go->AddComponent<BoxCollider2D>()->SetSize(size);
        return go;
    }
    GameObject* Ball(const std::string& name, Vec2 pos, float radius = 0.25f, const char* layer = "Default") {
        GameObject* go = Object(name, pos, layer);
        go->AddComponent<Rigidbody2D>();
        go->AddComponent<CircleCollider2D>()->SetRadius(radius);
        return go;
    }
    void Steps(int n) {
        // Each frame advances 0.02 s, so Steps(50) is one second of frame time.
        for (int i = 0; i < n; ++i) e.Frame(0.02f);
    }
};

}  // namespace pk::test
