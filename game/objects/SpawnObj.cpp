/*
 * The player's entry drives two separate things: ToggleShake flips the camera shake, and Rain is
 * started unless it is still running. Rain loops without end, taking one item from ContentMgr per
 * round. The counter constantShaking and the handle shake_ hold the shake's state together.
 */
#include "game/objects/SpawnObj.hpp"

#include "engine/core/Engine.hpp"
#include "engine/core/Log.hpp"
#include "engine/tween/TweenSystem.hpp"
#include "game/level/ContentMgr.hpp"
#include "game/objects/ObjectMotion.hpp"

namespace pk {

PK_REGISTER_COMPONENT(SpawnObj, [](TypeBuilder<SpawnObj>& t) {
    t.Field("pos1", &SpawnObj::pos1)
        .Required()
        .Field("pos2", &SpawnObj::pos2)
        .Required()
        .Field("time", &SpawnObj::time)
        .Field("arrow", &SpawnObj::arrow)
        .Field("constantShaking", &SpawnObj::constantShaking)
        .Check([](const SpawnObj& s, LinkProblems& out) {
            if (!s.engine().scenes().HasPrefab(s.arrow))
                out.Add("arrow", "no prefab named \"" + s.arrow + "\" to drop");
            // The negated test also rejects NaN, which a plain time <= 0 would let through.
            if (!(s.time > 0)) out.Add("time", "must be more than 0, or the rain comes every frame");
        });
});

void SpawnObj::OnTriggerEnter2D(Collider2D* other) {
    GameObject* go = motion::ObjectOf(other);
    if (!go || !go->CompareTag("Player")) return;
    ToggleShake();
    if (!raining()) rain_ = StartRoutine(Rain());
}

// Its shake is its own: a zone switched off does not leave the camera shaking.
void SpawnObj::OnDisable() {
    if (!shake_.IsNull()) TweenSystem::Shake().StopShake(shake_, kShakeStopSmoothing);
    shake_ = {};
    // Back to 0, so that the first entry after the zone is enabled again starts a shake instead of
    // counting down.
    constantShaking = 0;
}

bool SpawnObj::raining() const { return engine().routines().IsRunning(rain_); }

void SpawnObj::ToggleShake() {
    CameraShake& camera = TweenSystem::Shake();
    // From 0, the first entry starts the shake and the second stops it. A scene value of 2 takes
    // two entries to count down, and the third starts the shake.
    if (constantShaking != 0) {
        --constantShaking;
        if (!shake_.IsNull()) camera.StopShake(shake_, kShakeStopSmoothing);
        shake_ = {};
        return;
    }
    // Set before the preset check, so entries keep alternating even when there is no preset to
    // play.
    constantShaking = 1;
    std::vector<std::string> constant = camera.presets().ConstantNames();
    if (constant.size() <= static_cast<size_t>(kShakePreset)) {
        Log::Warning("SpawnObj on '" + name() + "': no constant shake preset " + std::to_string(kShakePreset));
        return;
    }
    shake_ = camera.StartShake(constant[kShakePreset]);
}

Routine SpawnObj::Rain() {
    while (true) {
        // Waiting comes first in each round, so the continue below still passes through a wait and
        // cannot spin within one frame.
        co_await WaitSeconds(time);
        GameObject* a = pos1.Get();
        GameObject* b = pos2.Get();
        if (!a || !b) continue;
        Vec2 from = a->transform()->position();
        float x = engine().random().Range(from.x, b->transform()->position().x);
        ContentMgr::Instance()->GetItem(arrow, {x, from.y});
    }
}

}  // namespace pk
