#pragma once
#include <string>
#include <vector>

#include "engine/core/Random.hpp"
#include "engine/render/ParticleTypes.hpp"
#include "engine/render/Renderer.hpp"

namespace pk {

// Emits particles from a shape (rate over time and bursts), moves them under gravity and
// fades them over their lifetime. Simulated in LateUpdate on game time whether or not it is
// drawn, from its own random stream seeded by the engine's, so runs repeat exactly.
// Emission directions use the object's up (+y) as the shape's axis.
class ParticleSystem : public Renderer {
public:
    struct Particle {
        Vec2 position, velocity;  // local or world units, by simulationSpace
        float age = 0, lifetime = 1;
        float size = 1;  // start size, world units across
        Color color;
    };

    bool playOnAwake = true;
    bool looping = true;
    float duration = 5;
    FloatRange startLifetime{5}, startSpeed{5}, startSize{1};
    Color startColor = Color::White();
    bool colorOverLifetime = false;
    Color endColor{1, 1, 1, 0};  // multiplies startColor at the end of a life
    float endSizeScale = 1;      // the size at the end of a life, as a share of the start size
    float gravityModifier = 0;   // times standard gravity
    int maxParticles = 1000;
    bool enableEmission = true;
    float rateOverTime = 10;
    std::vector<ParticleBurst> bursts;
    ParticleShape shape = ParticleShape::Cone;
    float radius = 1;  // circle and cone
    float angle = 25;  // cone half-angle, degrees
    Vec2 boxSize{1, 1};
    std::string spriteName;  // "" draws a soft dot
    SimulationSpace simulationSpace = SimulationSpace::Local;

    static constexpr float kGravity = -9.81f;

    // Starts emitting from the beginning of the duration; nothing while already emitting.
    void Play();
    // Stops emitting; the particles in flight live out their lives unless clear is set.
    void Stop(bool clear = false);
    void Clear() { particles_.clear(); }
    void Emit(int count);
    void Simulate(float dt);

    bool isPlaying() const { return playing_; }
    bool isEmitting() const { return emitting_; }
    // Emitting or with particles still alive.
    bool isAlive() const { return emitting_ || !particles_.empty(); }
    int particleCount() const { return static_cast<int>(particles_.size()); }
    float time() const { return time_; }
    const std::vector<Particle>& particles() const { return particles_; }

    Bounds2D WorldBounds(const RenderContext& ctx) const override;
    void Submit(DrawList& list, const RenderContext& ctx) const override;
    void OnRendererEnable() override;
    void OnRendererDisable() override;
    void LateUpdate() override;

protected:
    void OnAwake() override;

private:
    void EmitOver(float from, float to, float dt);
    void Spawn();
    Vec2 WorldPosition(const Particle& p, const Affine& toWorld) const;
    float SizeOf(const Particle& p) const;
    Color ColorOf(const Particle& p) const;

    std::vector<Particle> particles_;
    Random random_;
    bool seeded_ = false;
    bool playing_ = false, emitting_ = false;
    float time_ = 0;
    float rateCarry_ = 0;
    int cycle_ = 0;
    SpriteId spriteId_ = 0;
};

}  // namespace pk
