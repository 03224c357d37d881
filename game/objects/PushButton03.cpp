#include "game/objects/PushButton03.hpp"

#include "engine/core/Time.hpp"
#include "game/objects/ObjectMotion.hpp"

namespace pk {

PK_REGISTER_COMPONENT(PushButton03,
                      [](TypeBuilder<PushButton03>& t) { ShuttleFields(PlateFields(t), ShuttleLinks::Required); });

void PushButton03::Start() {
    linked_ = motion::RequireLinks(*this, {{"platform", static_cast<bool>(platform)},
                                           {"StartPoint", static_cast<bool>(StartPoint)},
                                           {"EndPoint", static_cast<bool>(EndPoint)}});
}

void PushButton03::Update() {
    if (linked_) Shuttle(ressortdown, Time::deltaTime());
}

}  // namespace pk
