#include "game/objects/RopeMove.hpp"

#include "engine/core/Time.hpp"
#include "engine/render/SpriteRenderer.hpp"
#include "game/objects/ObjectMotion.hpp"

namespace pk {

PK_REGISTER_COMPONENT(RopeMove, [](TypeBuilder<RopeMove>& t) {
    t.Field("Rope", &RopeMove::Rope)
        .Field("pos1", &RopeMove::pos1)
        .Field("pos2", &RopeMove::pos2)
        .Field("move", &RopeMove::move)
        .Field("lightActive", &RopeMove::lightActive)
        .Field("lighDeactive", &RopeMove::lighDeactive)
        .Field("time", &RopeMove::time)
        .Check([](const RopeMove& r, LinkProblems& out) {
            // Without a Rope the receiver only lights up; with one it needs both ends.
            if (!r.Rope) return;
            out.Need("pos1", bool(r.pos1));
            out.Need("pos2", bool(r.pos2));
        });
});

void RopeMove::Start() {
    if (!Rope) return;
    for (Ref<GameObject>* p : {&pos1, &pos2})
        if (GameObject* go = p->Get()) go->transform()->SetParent(nullptr);
}

void RopeMove::Update() {
    if (!Rope) return;
    const std::string& look = move ? lightActive : lighDeactive;
    if (auto* sr = GetComponent<SpriteRenderer>(); sr && !look.empty() && sr->sprite() != look) sr->SetSprite(look);
    GameObject* goal = (move ? pos2 : pos1).Get();
    if (!goal) return;
    Vec2 to = goal->transform()->position();
    // At rest it leaves the transform alone, so a gate's collider is not moved every step.
    if (Vec2::Distance(Rope->transform()->position(), to) > 0)
        motion::StepToward(Rope->transform(), to, time * Time::deltaTime());
}

}  // namespace pk
