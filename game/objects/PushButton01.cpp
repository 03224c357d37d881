/*
 * Pushes Wheely's body along x in every physics step, with a sign that follows ressortdown. The
 * two trigger handlers set that flag and start the matching animation.
 */
#include "game/objects/PushButton01.hpp"

#include "engine/core/Time.hpp"
#include "engine/physics/Rigidbody2D.hpp"
#include "game/objects/ObjectMotion.hpp"

namespace pk {

PK_REGISTER_COMPONENT(PushButton01, [](TypeBuilder<PushButton01>& t) {
    PlateFields(t)
        .Field("Wheely", &PushButton01::Wheely)
        .Required()
        .Field("time", &PushButton01::time)
        .Check([](const PushButton01& p, LinkProblems& out) {
            if (p.Wheely && !p.Wheely->GetComponent<Rigidbody2D>())
                out.Add("Wheely", "\"" + p.Wheely->name() + "\" has no Rigidbody2D to push");
        });
});

void PushButton01::FixedUpdate() {
    // The wheel may be gone (destroyed) since the load checked it.
    auto* body = Wheely ? Wheely->GetComponent<Rigidbody2D>() : nullptr;
    if (!body) return;
    // With time at 3000 and a step of 0.02 s the force is 60, toward +x while up and -x while
    // down.
    float push = time * Time::deltaTime();
    body->AddForce({ressortdown ? -push : push, 0}, ForceMode2D::Force);
}

void PushButton01::OnTriggerEnter2D(Collider2D* other) {
    if (!motion::IsWeighty(motion::ObjectOf(other))) return;
    PlayPushed();
    ressortdown = true;
}

void PushButton01::OnTriggerExit2D(Collider2D* other) {
    // The same filter as on entry, so something light leaving does not raise a plate that a rock
    // still holds down.
    if (!motion::IsWeighty(motion::ObjectOf(other))) return;
    PlayReleased();
    ressortdown = false;
}

}  // namespace pk
