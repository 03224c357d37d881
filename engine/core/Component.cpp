/*
 * Passes name, tag, activation and routine calls on to owner_ and, through it, to the engine, so
 * those calls need an attached component. SetEnabled and isActiveAndEnabled test owner_
 * themselves. Routines are started under this component, so StopAllRoutines or its destruction
 * ends them, pending Invoke calls included.
 */
#include "engine/core/Component.hpp"

#include "engine/core/Engine.hpp"
#include "engine/core/Registry.hpp"

namespace pk {

Component::Component() : life_(std::make_shared<const char>(0)) {}
Component::~Component() = default;

Engine& Component::engine() const { return owner_->engine(); }
const std::string& Component::name() const { return owner_->name(); }
const std::string& Component::tag() const { return owner_->tag(); }
bool Component::CompareTag(std::string_view t) const { return owner_->CompareTag(t); }

std::string_view Component::typeName() const { return type_ ? std::string_view(type_->name) : std::string_view("?"); }

bool Component::isActiveAndEnabled() const { return enabled_ && !destroyed_ && owner_ && owner_->activeInHierarchy(); }

void Component::SetEnabled(bool on) {
    if (enabled_ == on) return;
    enabled_ = on;
    // In these cases only the flag changes; for an object still being built, Engine::FinishBuild
    // acts on it later.
    if (!owner_ || owner_->building_ || owner_->destroyed_ || !owner_->activeInHierarchy()) return;
    if (on)
        engine().ActivateComponent(this);
    else
        engine().DeactivateComponent(this);
}

RoutineHandle Component::StartRoutine(Routine routine) { return engine().routines().Start(this, std::move(routine)); }
void Component::StopRoutine(RoutineHandle handle) { engine().routines().Stop(handle); }
void Component::StopAllRoutines() { engine().routines().StopAll(this); }

namespace {
// fn is taken by value because the coroutine outlives the Invoke call that made it; a reference
// would dangle once the wait ends.
Routine DelayedCall(std::function<void()> fn, float delay, bool realTime) {
    if (realTime)
        co_await WaitRealSeconds(delay);
    else
        co_await WaitSeconds(delay);
    fn();
}
}  // namespace

RoutineHandle Component::Invoke(std::function<void()> fn, float delay, bool realTime) {
    return StartRoutine(DelayedCall(std::move(fn), delay, realTime));
}

}  // namespace pk
