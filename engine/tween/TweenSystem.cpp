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
}  // namespace

TweenRunner& TweenSystem::Runner() {
    if (TweenSystem* s = Find()) return s->runner();
    static TweenRunner fallback;
    return fallback;
}

CameraShake& TweenSystem::Shake() {
    if (TweenSystem* s = Find()) return s->shake();
    static CameraShake fallback(1);
    return fallback;
}

}  // namespace pk
