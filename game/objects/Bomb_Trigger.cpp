#include "game/objects/Bomb_Trigger.hpp"

#include "engine/anim/AnimatorComponent.hpp"
#include "engine/physics/Collider2D.hpp"
#include "game/objects/Bomb_Count_Down.hpp"
#include "game/objects/MovingPlatform.hpp"

namespace pk {

PK_REGISTER_COMPONENT(Bomb_Trigger, [](TypeBuilder<Bomb_Trigger>& t) {
    t.Field("TheBomb", &Bomb_Trigger::TheBomb).Field("BombISon", &Bomb_Trigger::BombISon);
});

void Bomb_Trigger::OnTriggerEnter2D(Collider2D* other) {
    if (other->CompareTag("Player")) BombISon = true;
}

void Bomb_Trigger::Update() {
    if (!BombISon || armed_) return;
    armed_ = true;
    GameObject* bomb = TheBomb.Get();
    if (!bomb) return;
    if (auto* a = bomb->GetComponent<AnimatorComponent>()) a->SetEnabled(true);
    if (auto* m = bomb->GetComponent<MovingPlatform>()) m->SetEnabled(true);
    if (auto* b = bomb->GetComponent<Bomb_Count_Down>()) b->SetEnabled(true);
}

}  // namespace pk
