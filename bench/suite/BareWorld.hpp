#pragma once
#include <box2d/box2d.h>

#include <map>
#include <memory>
#include <string>

namespace pk::bench {

// The bodies of a flat scene file (objects without prefabs or children, Rigidbody2D,
// BoxCollider2D and CircleCollider2D only) in a bare b2World, built in the order and with
// the values our physics layer gives them, and stepped like it (0.02 s, 8 and 3 iterations).
// Anything else in the file is an error: this side must not quietly simulate less.
class BareWorld {
public:
    explicit BareWorld(const std::string& scenePath);
    void Step(long steps);
    b2World& world() { return *world_; }
    b2Body* BodyOf(const std::string& objectName) const;
    static int FixtureCount(b2World& w);

private:
    std::unique_ptr<b2World> world_;
    std::map<std::string, b2Body*> byName_;
};

}  // namespace pk::bench
