#include "engine/tween/TweenSystem.hpp"

#include "engine/core/Engine.hpp"

namespace pk {

void TweenSystem::Update(Engine& e) {
    runner_.Update(e.clock().deltaTime, e.clock().unscaledDeltaTime);
    shake_.Update(e.clock().deltaTime);
}

// Scene objects are gone; their tweens end on their own as their owners expired, and a
// shake of the old scene must not carry into the new one.
void TweenSystem::OnSceneUnloaded(Engine&) { shake_.StopAll(0.0f); }

namespace {
TweenSystem* Find() { return Engine::HasCurrent() ? Engine::Current().GetSystem<TweenSystem>() : nullptr; }

// What tweens and shakes go to in a world without the system (tests): nothing runs them, and
// they go with their engine.
struct Unrun {
    TweenRunner runner;
    CameraShake shake{1};
};

Unrun& UnrunOfCurrent() {
    if (Engine::HasCurrent()) return Engine::Current().parts().Get<Unrun>();
    static Unrun noEngine;
    return noEngine;
}
}  // namespace

TweenRunner& TweenSystem::Runner() {
    if (TweenSystem* s = Find()) return s->runner();
    return UnrunOfCurrent().runner;
}

CameraShake& TweenSystem::Shake() {
    if (TweenSystem* s = Find()) return s->shake();
    return UnrunOfCurrent().shake;
}

}  // namespace pk
