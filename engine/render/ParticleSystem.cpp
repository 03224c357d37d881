/*
 * Simulates particles on the CPU and hands them to the draw list as coloured quads. LateUpdate
 * drives Simulate, which ages and moves the living particles, then walks the emission clock and
 * spawns new ones through EmitOver. Playing and emitting are separate states: a one-shot stops
 * emitting at the end of its duration but keeps playing until its last particle dies. Positions
 * are stored in the chosen simulation space and turned into world space only for bounds and
 * drawing.
 */
#include "engine/render/ParticleSystem.hpp"

#include <algorithm>
#include <cmath>

#include "engine/core/Engine.hpp"
#include "engine/core/Registry.hpp"
#include "engine/core/Time.hpp"
#include "engine/render/SpriteAtlas.hpp"

PK_ENUM_NAMES(pk::ParticleShape, {{"Point", pk::ParticleShape::Point},
                                  {"Circle", pk::ParticleShape::Circle},
                                  {"Cone", pk::ParticleShape::Cone},
                                  {"Box", pk::ParticleShape::Box}});
PK_ENUM_NAMES(pk::SimulationSpace, {{"Local", pk::SimulationSpace::Local}, {"World", pk::SimulationSpace::World}});

namespace pk {
namespace {
// With a zero duration the clock in Simulate could not advance, so every cycle lasts at least this
// long.
constexpr float kMinDuration = 0.05f;
}

void ParticleSystem::OnAwake() {
    // Takes one number from the engine's stream, so the order in which systems are seeded affects
    // what each one emits.
    random_.Seed(engine().random().NextU32());
    seeded_ = true;
    spriteId_ = SpriteNames::Intern(spriteName);
}

void ParticleSystem::OnRendererEnable() {
    if (playOnAwake) Play();
}

void ParticleSystem::OnRendererDisable() { Stop(true); }

void ParticleSystem::LateUpdate() { Simulate(Time::deltaTime()); }

void ParticleSystem::Play() {
    // A one-shot whose particles are still flying starts over, as hit effects expect.
    if (emitting_) return;
    playing_ = emitting_ = true;
    time_ = 0;
    rateCarry_ = 0;
    cycle_ = 0;
}

void ParticleSystem::Stop(bool clear) {
    playing_ = emitting_ = false;
    if (clear) particles_.clear();
}

void ParticleSystem::Emit(int count) {
    for (int i = 0; i < count; ++i) Spawn();
}

// Existing particles move before new ones appear, so a fresh particle keeps its spawn position and
// zero age until the next step.
void ParticleSystem::Simulate(float dt) {
    if (dt <= 0) return;
    Vec2 gravity{0, kGravity * gravityModifier};
    // Gravity is given in world axes; local velocities need it turned into the object's own axes,
    // or a rotated emitter would pull sideways.
    if (simulationSpace == SimulationSpace::Local && gravityModifier != 0)
        gravity = transform()->LocalToWorld().Inverse().ApplyVector(gravity);
    size_t kept = 0;
    for (Particle& p : particles_) {
        p.age += dt;
        if (p.age >= p.lifetime) continue;
        p.velocity += gravity * dt;
        p.position += p.velocity * dt;
        // Survivors are packed towards the front in order; kept never passes the particle being
        // read, so nothing unread is overwritten.
        particles_[kept++] = p;
    }
    particles_.resize(kept);

    float remaining = dt;
    float d = std::max(duration, kMinDuration);
    // A long step can cross the end of a cycle; emit each piece in its own cycle.
    for (int guard = 0; emitting_ && remaining > 0 && guard < 64; ++guard) {
        float step = std::min(remaining, d - time_);
        EmitOver(time_, time_ + step, step);
        time_ += step;
        remaining -= step;
        if (time_ >= d) {
            if (looping) {
                time_ = 0;
                ++cycle_;
            } else {
                emitting_ = false;
            }
        }
    }
    if (playing_ && !emitting_ && particles_.empty()) playing_ = false;
}

// Covers times from `from` up to but not including `to`, so a burst on the boundary between two
// steps fires once, in the later one. A burst set at or past the end of the duration does not
// fire.
void ParticleSystem::EmitOver(float from, float to, float dt) {
    if (!enableEmission) return;
    for (const ParticleBurst& b : bursts) {
        // Jumps to the first repeat not before `from`: time 0.25 and interval 0.5 over 1 to 2
        // start at k = 2 and fire at 1.25 and 1.75. The interval must be above zero here.
        int k = b.time >= from ? 0 : static_cast<int>(std::ceil((from - b.time) / b.interval));
        for (;; ++k) {
            if (b.cycles > 0 && k >= b.cycles) break;
            float t = b.time + k * b.interval;
            if (t >= to) break;
            // Rounding in the division can land one repeat too early.
            if (t < from) continue;
            int n = b.minCount == b.maxCount ? b.minCount : random_.Range(b.minCount, b.maxCount + 1);
            Emit(n);
        }
    }
    // Fractions of a particle carry over: a rate of 10 at 0.016 s adds 0.16 a step, so the seventh
    // step reaches 1.12, emits one and keeps 0.12.
    rateCarry_ += std::max(rateOverTime, 0.0f) * dt;
    int n = static_cast<int>(rateCarry_);
    rateCarry_ -= n;
    Emit(n);
}

void ParticleSystem::Spawn() {
    // At the limit new particles are dropped; older ones are not replaced.
    if (static_cast<int>(particles_.size()) >= maxParticles) return;
    // Emit may be called before OnAwake has seeded the stream.
    if (!seeded_) {
        random_.Seed(engine().random().NextU32());
        seeded_ = true;
    }
    Vec2 pos, dir{0, 1};
    switch (shape) {
        case ParticleShape::Point: {
            float a = random_.Range(0.0f, 360.0f);
            dir = Vec2::Rotate({1, 0}, a);
            break;
        }
        case ParticleShape::Circle: {
            float a = random_.Range(0.0f, 360.0f);
            dir = Vec2::Rotate({1, 0}, a);
            // The square root spreads particles evenly over the disc's area: a draw of 0.25 gives
            // half the radius, which encloses a quarter of the area.
            pos = dir * (radius * std::sqrt(random_.Value()));
            break;
        }
        case ParticleShape::Cone: {
            float x = random_.Range(-1.0f, 1.0f);
            pos = {x * radius, 0};
            // Particles lean outward in step with how far from the axis they start.
            dir = Vec2::Rotate({0, 1}, -angle * x);
            break;
        }
        case ParticleShape::Box:
            // Box particles keep the default direction, straight up.
            pos = {random_.Range(-0.5f, 0.5f) * boxSize.x, random_.Range(-0.5f, 0.5f) * boxSize.y};
            break;
    }
    Particle p;
    float speed = startSpeed.Pick(random_);
    // The floor keeps age / lifetime from dividing by zero.
    p.lifetime = std::max(startLifetime.Pick(random_), 1e-3f);
    p.size = startSize.Pick(random_);
    p.color = startColor;
    if (simulationSpace == SimulationSpace::World) {
        Affine m = transform()->LocalToWorld();
        p.position = m.Apply(pos);
        // Normalising keeps the object's scale out of the speed, though it still stretches the
        // spawn shape.
        p.velocity = m.ApplyVector(dir).Normalized() * speed;
    } else {
        p.position = pos;
        p.velocity = dir * speed;
    }
    particles_.push_back(p);
}

Vec2 ParticleSystem::WorldPosition(const Particle& p, const Affine& toWorld) const {
    return simulationSpace == SimulationSpace::World ? p.position : toWorld.Apply(p.position);
}

// Runs linearly over the life: size 2 with endSizeScale 0.5 is 1.5 at half life. The scale is read
// at draw time, so changing it affects particles already in flight.
float ParticleSystem::SizeOf(const Particle& p) const {
    return p.size * math::Lerp(1, endSizeScale, p.age / p.lifetime);
}

Color ParticleSystem::ColorOf(const Particle& p) const {
    if (!colorOverLifetime) return p.color;
    Color f = Color::Lerp(Color::White(), endColor, p.age / p.lifetime);
    return {p.color.r * f.r, p.color.g * f.g, p.color.b * f.b, p.color.a * f.a};
}

Bounds2D ParticleSystem::WorldBounds(const RenderContext&) const {
    Bounds2D b;
    if (particles_.empty()) return b;
    Affine m = transform()->LocalToWorld();
    float largest = 0;
    for (const Particle& p : particles_) {
        b.Add(WorldPosition(p, m));
        largest = std::max(largest, SizeOf(p));
    }
    // Bounds were built from centres, so half the largest quad is added on each side.
    b.Expand(largest * 0.5f);
    return b;
}

void ParticleSystem::Submit(DrawList& list, const RenderContext& ctx) const {
    if (particles_.empty()) return;
    DrawItem& item = AddItem(list);
    item.kind = DrawItem::Kind::Triangles;
    item.spriteId = spriteId_ != 0 ? spriteId_ : (ctx.atlas ? ctx.atlas->softDot() : 0);
    // Room for the most this system can hold: a reused item grows once, not as counts rise.
    item.vertices.reserve(std::max(particles_.size(), static_cast<size_t>(std::max(maxParticles, 0))) * 6);
    Affine m = transform()->LocalToWorld();
    for (const Particle& p : particles_) {
        Vec2 c = WorldPosition(p, m);
        // Sizes are world units in both spaces; the object's scale moves local particles but does
        // not enlarge them.
        float h = SizeOf(p) * 0.5f;
        Color col = ColorOf(p);
        Vertex2D a{{c.x - h, c.y + h}, col, {0, 0}}, b{{c.x + h, c.y + h}, col, {1, 0}};
        Vertex2D d{{c.x + h, c.y - h}, col, {1, 1}}, e{{c.x - h, c.y - h}, col, {0, 1}};
        item.vertices.insert(item.vertices.end(), {a, b, d, a, d, e});
    }
}

PK_REGISTER_COMPONENT(ParticleSystem, [](TypeBuilder<ParticleSystem>& t) {
    t.Field("playOnAwake", &ParticleSystem::playOnAwake)
        .Field("looping", &ParticleSystem::looping)
        .Field("duration", &ParticleSystem::duration)
        .Field("startLifetime", &ParticleSystem::startLifetime)
        .Field("startSpeed", &ParticleSystem::startSpeed)
        .Field("startSize", &ParticleSystem::startSize)
        .Field("startColor", &ParticleSystem::startColor)
        .Field("colorOverLifetime", &ParticleSystem::colorOverLifetime)
        .Field("endColor", &ParticleSystem::endColor)
        .Field("endSizeScale", &ParticleSystem::endSizeScale)
        .Field("gravityModifier", &ParticleSystem::gravityModifier)
        .Field("maxParticles", &ParticleSystem::maxParticles)
        .Field("enableEmission", &ParticleSystem::enableEmission)
        .Field("rateOverTime", &ParticleSystem::rateOverTime)
        .Field("bursts", &ParticleSystem::bursts)
        .Field("shape", &ParticleSystem::shape)
        .Field("radius", &ParticleSystem::radius)
        .Field("angle", &ParticleSystem::angle)
        .Field("boxSize", &ParticleSystem::boxSize)
        .Field("sprite", &ParticleSystem::spriteName)
        .Field("simulationSpace", &ParticleSystem::simulationSpace)
        .Field("sortingLayer", &ParticleSystem::sortingLayer)
        .Field("sortingOrder", &ParticleSystem::sortingOrder);
});

}  // namespace pk
