#include "game/level/CoinPickup.hpp"

#include "engine/physics/Collider2D.hpp"
#include "game/core/AudioManager.hpp"
#include "game/level/CoinPopups.hpp"
#include "game/level/LevelManager.hpp"

namespace pk {

PK_REGISTER_COMPONENT(CoinPickup, [](TypeBuilder<CoinPickup>& t) {
    t.Field("circleCollider2D", &CoinPickup::circleCollider2D)
        .Field("child", &CoinPickup::child)
        .Field("starsParticle", &CoinPickup::starsParticle)
        .Field("numberOfCoins", &CoinPickup::numberOfCoins);
});

void CoinPickup::Start() {
    // Taken before a death in this level: its coins came back with the carried score.
    if (LevelManager::HasInstance() && LevelManager::Instance()->PaidFor(gameObject())) Take();
}

void CoinPickup::Take() {
    if (GameObject* c = child.Get()) c->SetActive(false);
    if (Collider2D* own = circleCollider2D.Get()) own->SetEnabled(false);
}

void CoinPickup::OnTriggerEnter2D(Collider2D* other) {
    if (!other->CompareTag("Player")) return;
    Collider2D* own = circleCollider2D.Get();
    if (own && !own->enabled()) return;  // already taken this attempt
    GameTool::AudioManager::Instance()->Shot("star");
    Take();
    // Paid at the end of the level; the pop-up shows it counted now.
    if (LevelManager::Instance()->AddPointsOnce(gameObject(), numberOfCoins) && CoinPopups::HasInstance())
        CoinPopups::Instance()->Show(transform()->position(), numberOfCoins * 100);
    if (!starsParticle.empty())
        if (GameObject* fx = engine().Instantiate(starsParticle, transform()->position(), transform()->rotation()))
            engine().Destroy(fx, 1.0f);
}

}  // namespace pk
