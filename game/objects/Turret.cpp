/*
 * Looks for a collider in range on every update and, when the wait between shots is over, takes an
 * arrow from the content manager. Start turns typeArrow into the name and rotation that Update
 * uses, so changing typeArrow later does not alter the shots.
 */
#include "game/objects/Turret.hpp"

#include "engine/core/Engine.hpp"
#include "engine/core/Time.hpp"
#include "engine/physics/Physics2D.hpp"
#include "game/level/ContentMgr.hpp"

namespace pk {

PK_REGISTER_COMPONENT(Turret, [](TypeBuilder<Turret>& t) {
    t.Field("playerRange", &Turret::playerRange)
        .Field("playerLayer", &Turret::playerLayer)
        .Field("firePoint", &Turret::firePoint)
        .Required()
        .Field("timeBetweenShots", &Turret::timeBetweenShots)
        .Field("typeArrow", &Turret::typeArrow)
        .Check([](const Turret& t, LinkProblems& out) {
            // Asks for the same name that Start will store, so a missing prefab is reported
            // against typeArrow instead of showing up at the first shot.
            if (!t.engine().scenes().HasPrefab(Turret::ContentName(t.typeArrow)))
                out.Add("typeArrow",
                        std::string("no prefab named \"") + Turret::ContentName(t.typeArrow) + "\" to fire");
        });
});

const char* Turret::ContentName(TypeArrow type) {
    switch (type) {
        case TypeArrow::GreenLeft:
            return "GreenLeft";
        case TypeArrow::GreenRight:
            return "GreenRight";
        case TypeArrow::GreenUp:
            return "GreenUp";
        case TypeArrow::GreenDown:
            return "GreenDown";
        case TypeArrow::RedRight:
            return "RedRight";
        case TypeArrow::RedLeft:
            return "RedLeft";
    }
    // Reached only by a value outside the enumerators, say 6 cast to TypeArrow; without it the
    // function would end with no return value.
    return "GreenLeft";
}

// Up and down arrows are drawn pointing right, so they turn a quarter either way; a turn out
// of the plane would show a downward arrow edge-on.
float Turret::ShotRotation(TypeArrow type) {
    switch (type) {
        case TypeArrow::GreenUp:
            return 90;
        case TypeArrow::GreenDown:
            return -90;
        default:
            return 0;
    }
}

void Turret::Start() {
    arrow = ContentName(typeArrow);
    rotation = ShotRotation(typeArrow);
}

void Turret::Update() {
    int mask = playerLayer.value != 0 ? playerLayer.value : LayerMask::GetMask({"Player"});
    playerInRange = Physics2D::OverlapCircle(transform()->position(), playerRange, mask) != nullptr;
    // The timestamp starts at 0, so the first target in range is fired at without delay.
    if (!playerInRange || Time::time() < timestamp) return;
    GameObject* fp = firePoint.Get();
    Vec2 at = fp ? fp->transform()->position() : transform()->position();
    ContentMgr::Instance()->GetItem(arrow, at, rotation);
    // Counted from now, not from the old timestamp, so a long spell without a target does not
    // build up a burst: a shot at 12.5 with a wait of 1 allows the next at 13.5.
    timestamp = Time::time() + timeBetweenShots;
}

}  // namespace pk
