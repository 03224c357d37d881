/*
 * Each physics step compares the item's coordinate on the chosen axis with both points, picks new
 * signed speeds at an end, then moves and turns the item. point1 must have the lower coordinate
 * and point2 the higher.
 */
#include "game/objects/MoveRotate.hpp"

#include "engine/core/Time.hpp"

namespace pk {

PK_REGISTER_COMPONENT(MoveRotate, [](TypeBuilder<MoveRotate>& t) {
    t.Field("speedMove", &MoveRotate::speedMove)
        .Field("speedRotate", &MoveRotate::speedRotate)
        .Field("point1", &MoveRotate::point1)
        .Required()
        .Field("point2", &MoveRotate::point2)
        .Required()
        .Field("ItemGraphics", &MoveRotate::ItemGraphics)
        .Required()
        .Field("moveY", &MoveRotate::moveY)
        .Field("move", &MoveRotate::move)
        .Field("rotate", &MoveRotate::rotate);
});

// Overwrites whatever the scene stored in move and rotate.
void MoveRotate::Awake() {
    move = speedMove;
    rotate = speedRotate;
}

void MoveRotate::FixedUpdate() {
    if (!ItemGraphics || !point1 || !point2) return;  // one was destroyed
    Transform* item = ItemGraphics->transform();
    auto along = [this](Vec2 p) { return moveY ? p.y : p.x; };
    float at = along(item->position());
    // The speed is picked up again only at the ends, so a change of speedMove waits for one.
    if (at <= along(point1->transform()->position())) {
        // The sign is set outright, not flipped, so an item still beyond the end on the next step
        // keeps heading back in.
        move = speedMove;
        rotate = -speedRotate;
    }
    if (at >= along(point2->transform()->position())) {
        move = -speedMove;
        rotate = speedRotate;
    }
    float step = Time::deltaTime();
    float d = static_cast<float>(move) * step;
    item->Translate(moveY ? Vec2{0, d} : Vec2{d, 0});
    // At speedRotate 90 and a 0.02 s step this turns it 1.8 degrees.
    item->SetLocalRotation(item->localRotation() + static_cast<float>(rotate) * step);
}

}  // namespace pk
