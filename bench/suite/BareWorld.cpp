/*
 * Builds a plain Box2D world from a scene's JSON, so the same scene can be simulated without the
 * engine around it. The constructor makes the Rigidbody2D bodies while it reads the objects and
 * queues their colliders, then attaches the queue in file order, giving a static body to a
 * collider whose object had none. Names are recorded as bodies are made, which lets a caller look
 * one up after stepping and compare it with its counterpart elsewhere. The world owns the bodies,
 * so pointers handed out are good no longer than this object.
 */
#include "bench/suite/BareWorld.hpp"

#include <fstream>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <vector>

namespace pk::bench {

namespace {
using nlohmann::json;
constexpr float kDeg2Rad = 3.14159265358979f / 180.0f;

// The contains test has to come first, because indexing a const json object with a missing key is
// undefined. Only a missing key gives the default; a string in its place makes get throw.
float Num(const json& c, const char* key, float def) { return c.contains(key) ? c[key].get<float>() : def; }

// A present array with fewer than two numbers throws from at rather than falling back to the
// default.
b2Vec2 Vec(const json& c, const char* key, b2Vec2 def) {
    if (!c.contains(key)) return def;
    const json& v = c[key];
    return {v.at(0).get<float>(), v.at(1).get<float>()};
}

// Our layer's mass rule: the mass is the one set, the inertia the colliders' scaled to it.
void SetMass(b2Body* b, float mass) {
    float m0 = 0, i0 = 0;
    b2Vec2 c0(0, 0);
    for (b2Fixture* f = b->GetFixtureList(); f; f = f->GetNext()) {
        // Sensors are created with density 0, so skipping them keeps triggers from shifting the
        // centre or adding inertia.
        if (f->GetDensity() == 0) continue;
        b2MassData md;
        f->GetMassData(&md);
        m0 += md.mass;
        c0 += md.mass * md.center;
        i0 += md.I;
    }
    b2MassData out;
    out.mass = mass;
    out.center = m0 > 0 ? (1.0f / m0) * c0 : b2Vec2(0, 0);
    // Box2D gives each fixture's inertia about the body's origin, so the centre's share is taken
    // off before scaling by mass. For a 0.5 by 0.5 box at the origin m0 is 0.25 and i0 about
    // 0.0104; with mass 1 the factor is 4 and the result about 0.0417. With nothing that has
    // density, mass / 6 is the inertia of a 1 by 1 box.
    float centred = m0 > 0 ? (i0 - m0 * b2Dot(out.center, out.center)) * (mass / m0) : mass / 6.0f;
    // SetMassData expects inertia about the origin again, so the offset term returns with the new
    // mass.
    out.I = centred + mass * b2Dot(out.center, out.center);
    b->SetMassData(&out);
}

struct Pending {
    // Both pointers reach into the parsed document, which must stay alive and unchanged until the
    // queue is worked off.
    const json* object;
    const json* collider;
    b2Body* body;  // null: a static collider of its own
    float mass;
};
}  // namespace

BareWorld::BareWorld(const std::string& scenePath) : world_(std::make_unique<b2World>(b2Vec2(0, -9.81f))) {
    std::ifstream in(scenePath);
    if (!in) throw std::runtime_error("cannot read " + scenePath);
    json doc = json::parse(in);
    std::vector<Pending> colliders;
    // Bodies come first, as our layer makes them when the scene wakes; colliders join at the
    // first step, in file order, static ones on bodies of their own.
    for (const json& o : doc.at("objects")) {
        if (o.contains("prefab") || o.contains("children"))
            throw std::runtime_error(scenePath + ": the bare world reads flat objects only");
        const std::string name = o.at("name").get<std::string>();
        if (o.contains("rotation") || o.contains("scale"))
            throw std::runtime_error(scenePath + ": \"" + name +
                                     "\" is turned or scaled; the bare world reads neither");
        b2Body* body = nullptr;
        float mass = 1;
        for (const json& c : o.at("components")) {
            const std::string type = c.at("type").get<std::string>();
            if (type != "Rigidbody2D") continue;
            b2BodyDef def;
            const std::string kind = c.value("bodyType", "Dynamic");
            // A bodyType other than these two names, or none at all, gives a dynamic body.
            def.type = kind == "Kinematic" ? b2_kinematicBody : kind == "Static" ? b2_staticBody : b2_dynamicBody;
            def.position = Vec(o, "position", {0, 0});
            def.linearVelocity = Vec(c, "velocity", {0, 0});
            def.angularVelocity = Num(c, "angularVelocity", 0) * kDeg2Rad;
            def.linearDamping = Num(c, "linearDrag", 0);
            def.angularDamping = Num(c, "angularDrag", 0.05f);
            def.gravityScale = Num(c, "gravityScale", 1);
            def.fixedRotation = c.value("freezeRotation", false);
            def.bullet = c.value("collisionDetection", "Discrete") == "Continuous";
            mass = Num(c, "mass", 1);
            body = world_->CreateBody(&def);
            byName_[name] = body;
        }
        // A second pass over the components, so a collider listed before its Rigidbody2D still
        // gets that body.
        for (const json& c : o.at("components")) {
            const std::string type = c.at("type").get<std::string>();
            if (type == "BoxCollider2D" || type == "CircleCollider2D")
                colliders.push_back({&o, &c, body, mass});
            else if (type != "Rigidbody2D" && type != "StressProbe")
                throw std::runtime_error(scenePath + ": the bare world does not know " + type + " on \"" + name + "\"");
        }
    }
    for (Pending& p : colliders) {
        const json& c = *p.collider;
        b2Body* body = p.body;
        // Each such collider gets a body of its own: two on one object make two static bodies, and
        // the name then finds the later one.
        if (!body) {
            b2BodyDef def;
            def.position = Vec(*p.object, "position", {0, 0});
            body = world_->CreateBody(&def);
            byName_[p.object->at("name").get<std::string>()] = body;
        }
        b2Vec2 off = Vec(c, "offset", {0, 0});
        b2PolygonShape box;
        b2CircleShape circle;
        b2FixtureDef fd;
        if (c.at("type") == "BoxCollider2D") {
            b2Vec2 size = Vec(c, "size", {1, 1});
            float hx = size.x * 0.5f, hy = size.y * 0.5f;
            // The corners lie around the offset: size 0.5 by 0.5 with no offset gives -0.25 to
            // 0.25 on both axes.
            b2Vec2 corners[4] = {
                {off.x - hx, off.y - hy}, {off.x + hx, off.y - hy}, {off.x + hx, off.y + hy}, {off.x - hx, off.y + hy}};
            box.Set(corners, 4);
            fd.shape = &box;
        } else {
            circle.m_p = off;
            circle.m_radius = Num(c, "radius", 0.5f);
            fd.shape = &circle;
        }
        fd.isSensor = c.value("isTrigger", false);
        fd.friction = Num(c, "friction", 0.4f);
        fd.restitution = Num(c, "bounciness", 0);
        fd.density = fd.isSensor ? 0.0f : 1.0f;
        body->CreateFixture(&fd);
        // CreateFixture recomputes the body's mass from density, so the wanted mass is put back
        // after each fixture; the last call sees them all.
        if (body->GetType() == b2_dynamicBody) SetMass(body, p.mass);
    }
}

void BareWorld::Step(long steps) {
    for (long i = 0; i < steps; ++i) world_->Step(0.02f, 8, 3);
}

b2Body* BareWorld::BodyOf(const std::string& objectName) const {
    auto it = byName_.find(objectName);
    return it == byName_.end() ? nullptr : it->second;
}

int BareWorld::FixtureCount(b2World& w) {
    int n = 0;
    for (b2Body* b = w.GetBodyList(); b; b = b->GetNext())
        for (b2Fixture* f = b->GetFixtureList(); f; f = f->GetNext()) ++n;
    return n;
}

}  // namespace pk::bench
