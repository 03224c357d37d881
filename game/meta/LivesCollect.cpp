#include "game/meta/LivesCollect.hpp"

#include "engine/core/Engine.hpp"
#include "engine/core/Time.hpp"
#include "engine/physics/Collider2D.hpp"
#include "engine/render/Camera.hpp"
#include "engine/render/SpriteRenderer.hpp"
#include "engine/tween/TweenAdapters.hpp"
#include "engine/tween/TweenSystem.hpp"
#include "engine/ui/RectTransform.hpp"
#include "game/core/AudioManager.hpp"
#include "game/core/EventDispatcher.hpp"
#include "game/core/GameData.hpp"
#include "game/core/ToastMgr.hpp"
#include "game/core/UIManager.hpp"
#include "game/level/HealthManager.hpp"
#include "game/services/SDK.hpp"

namespace pk {

PK_REGISTER_COMPONENT(LivesCollect, [](TypeBuilder<LivesCollect>& t) {
    t.Field("heartType", &LivesCollect::type)  // "type" already names the component in scene files
        .Field("efxParticle", &LivesCollect::efxParticle)
        .Field("UIm", &LivesCollect::UIm)
        .Field("icon", &LivesCollect::icon)
        .Field("speed", &LivesCollect::speed)
        .Field("advertTimeout", &LivesCollect::advertTimeout);
});

void LivesCollect::Awake() {
    if (GameObject* i = icon.Get()) {
        iconScale_ = i->transform()->localScale();
        i->transform()->SetLocalScale({0, 0});
    }
}

void LivesCollect::Start() {
    if (GameObject* i = icon.Get()) DOScale(TweenSystem::Runner(), i->transform(), iconScale_, 0.5f);
    if (!UIm)
        if (GameObject* hud = engine().Find("Heart")) UIm = Ref<GameObject>(hud);
}

void LivesCollect::OnTriggerEnter2D(Collider2D* other) {
    // Only the player takes a heart: a crate or a falling stone passing through does not.
    if (colect || collected_ || !other || !other->CompareTag("Player")) return;
    colect = true;
}

Vec2 LivesCollect::TargetPosition() const {
    GameObject* hud = UIm.Get();
    if (!hud) return transform()->position();
    Vec2 at = hud->transform()->position();
    // A HUD object's position is in canvas pixels: where the camera shows that point.
    if (hud->GetComponent<RectTransform>())
        if (Camera* cam = Camera::main()) at = cam->ScreenToWorld(at);
    return at;
}

void LivesCollect::Update() {
    if (!colect || collected_) return;
    Vec2 target = TargetPosition();
    Vec2 next = Vec2::MoveTowards(transform()->position(), target, speed * Time::deltaTime());
    transform()->SetPosition(next);
    if (next == target) Collect();
}

void LivesCollect::Collect() {
    collected_ = true;
    colect = false;
    GameTool::AudioManager::Instance()->Shot("star");
    if (!efxParticle.empty())
        if (GameObject* fx = engine().Instantiate(efxParticle, transform()->position())) engine().Destroy(fx, 1.0f);
    switch (type) {
        case 0:
            GameData::SetLives(GameData::Lives() + 1);
            GameTool::EventDispatcher::PostEvent(EventID::UpdateData);
            break;
        case 1: {
            HealthManager* health = HealthManager::Instance();
            health->currentHealth = static_cast<float>(GameData::HeathPlayer());
            health->HandleHealthBar();
            break;
        }
        case 2:
            AdvertHeart();
            return;  // the heart goes once the game goes on
        default:
            break;
    }
    engine().Destroy(gameObject());
}

void LivesCollect::AdvertHeart() {
    // Out of sight while the game waits; the object stays to keep the wait's clock.
    for (auto* r : gameObject()->GetComponentsInChildren<SpriteRenderer>(true)) r->SetEnabled(false);
    for (auto* c : gameObject()->GetComponentsInChildren<Collider2D>(true)) c->SetEnabled(false);
    Time::SetTimeScale(0);
    frozen_ = true;
    const bool ready = SDK::Instance()->IsRewardLoaded();
    Ref<LivesCollect> self(this);
    SDK::Instance()->ShowReward([self](bool ok) {
        if (ok) {
            GameData::SetLives(GameData::Lives() + 2);
            GameTool::EventDispatcher::PostEvent(EventID::UpdateData);
            ToastMgr::Show("You Got 2 Lives");
        }
        if (LivesCollect* h = self.Get()) h->Unfreeze("the advert answered");
    });
    if (!frozen_) return;  // answered already
    if (!ready) {
        // No advert to wait for: the answer may never come.
        Unfreeze("no advert is ready");
        return;
    }
    StartRoutine(AdvertTimeout());
}

Routine LivesCollect::AdvertTimeout() {
    co_await WaitRealSeconds(advertTimeout);
    if (frozen_) Unfreeze("the advert did not answer in time");
}

void LivesCollect::Unfreeze(const char* why) {
    if (!frozen_) return;
    frozen_ = false;
    Log::Info(std::string("advert heart: ") + why + "; play goes on");
    // A pause page opened meanwhile keeps the game paused; its resume restarts time.
    if (!GameTool::UIManager::HasInstance() || GameTool::UIManager::Instance()->GetCurrentPage() != "PausePage")
        Time::SetTimeScale(1);
    engine().Destroy(gameObject());
}

void LivesCollect::OnDestroy() {
    // A level left while it waited (home, restart) already set the time going again.
    frozen_ = false;
}

}  // namespace pk
