#include "game/objects/RandomPositionMover.hpp"

#include <cmath>

#include "engine/core/Engine.hpp"
#include "engine/core/Time.hpp"

namespace pk {

PK_REGISTER_COMPONENT(RandomPositionMover, [](TypeBuilder<RandomPositionMover>& t) {
    t.Field("radius", &RandomPositionMover::radius).Field("interval", &RandomPositionMover::interval);
});

void RandomPositionMover::Start() {
    // A stream of its own, so that wobbling draws nothing from the level's shared one after this.
    random_.Seed(engine().random().NextU32());
    home_ = transform()->localPosition();
    Pick();
}

void RandomPositionMover::Update() {
    untilNext_ -= Time::deltaTime();
    if (untilNext_ <= 0) Pick();
}

// Even over the disc's area: the square root keeps the middle from getting most points.
void RandomPositionMover::Pick() {
    float angle = random_.Range(0.0f, 2 * kPi);
    float r = radius * std::sqrt(random_.Value());
    point_ = {r * std::cos(angle), r * std::sin(angle)};
    transform()->SetLocalPosition(home_ + point_);
    untilNext_ = interval;  // 0 or less: a new point every frame
}

}  // namespace pk
