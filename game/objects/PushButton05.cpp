/*
 * Feeds one pressed state to two independent outputs each frame, the platform and the laser, while
 * Accepts narrows what counts as a load to weighty objects.
 */
#include "game/objects/PushButton05.hpp"

#include "engine/core/Time.hpp"
#include "game/objects/ObjectMotion.hpp"
#include "game/objects/PlateLaser.hpp"

namespace pk {

PK_REGISTER_COMPONENT(PushButton05, [](TypeBuilder<PushButton05>& t) {
    ShuttleFields(PlateFields(t), ShuttleLinks::Optional)
        .Field("Laser", &PushButton05::Laser)
        .Check([](const PushButton05& p, LinkProblems& out) {
            // Either link may be left out, not both; a platform needs both its points.
            if (!p.platform && !p.Laser)
                out.Add("platform", "neither a platform nor a Laser is linked: the plate does nothing");
            // The points are asked for only when a platform is linked, so a plate with just a
            // laser reports no problem.
            if (p.platform) {
                out.Need("StartPoint", bool(p.StartPoint));
                out.Need("EndPoint", bool(p.EndPoint));
            }
        });
});

bool PushButton05::Accepts(Collider2D* other) const { return motion::IsWeighty(motion::ObjectOf(other)); }

void PushButton05::Update() {
    Shuttle(ressortdown, Time::deltaTime());
    if (Laser) motion::SwitchPlateLaser(Laser.Get(), ressortdown);
}

}  // namespace pk
