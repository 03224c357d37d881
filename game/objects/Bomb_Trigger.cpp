/*
 * Arms a bomb in two steps: the trigger only raises BombISon, and the next Update acts on it. As
 * BombISon is also a scene field, a zone saved with it set arms its bomb without the player.
 */
#include "game/objects/Bomb_Trigger.hpp"

#include "engine/anim/AnimatorComponent.hpp"
#include "engine/physics/Collider2D.hpp"
#include "game/objects/Bomb_Count_Down.hpp"
#include "game/objects/MovingPlatform.hpp"

namespace pk {

PK_REGISTER_COMPONENT(Bomb_Trigger, [](TypeBuilder<Bomb_Trigger>& t) {
    t.Field("TheBomb", &Bomb_Trigger::TheBomb)
        .Required()
        .Field("BombISon", &Bomb_Trigger::BombISon)
        .RequireComponent<Collider2D>("no trigger area on its object for the player to enter")
        .Check([](const Bomb_Trigger& z, LinkProblems& out) {
            if (z.TheBomb && !z.TheBomb->GetComponent<Bomb_Count_Down>())
                out.Add("TheBomb", "\"" + z.TheBomb->name() + "\" has no Bomb_Count_Down to arm");
        });
});

void Bomb_Trigger::OnTriggerEnter2D(Collider2D* other) {
    if (other->CompareTag("Player")) BombISon = true;
}

void Bomb_Trigger::Update() {
    if (!BombISon || armed_) return;
    // Set before the bomb is looked up, so a bomb already destroyed is not looked for again every
    // frame.
    armed_ = true;
    GameObject* bomb = TheBomb.Get();
    if (!bomb) return;
    // Animation and movement are optional; the load check asks only for the fuse.
    if (auto* a = bomb->GetComponent<AnimatorComponent>()) a->SetEnabled(true);
    if (auto* m = bomb->GetComponent<MovingPlatform>()) m->SetEnabled(true);
    if (auto* b = bomb->GetComponent<Bomb_Count_Down>()) b->SetEnabled(true);
}

}  // namespace pk
