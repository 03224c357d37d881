/*
 * The first time the object is seen, shows ui and stores a flag that keeps later runs from showing
 * it again. seen_ spares repeat sightings the stored lookup.
 */
#include "game/enemies/TutorialKillEnemy.hpp"

#include "engine/render/Renderer.hpp"
#include "engine/run/Prefs.hpp"

namespace pk {

PK_REGISTER_COMPONENT(TutorialKillEnemy, [](TypeBuilder<TutorialKillEnemy>& t) {
    t.Field("ui", &TutorialKillEnemy::ui)
        .Required()
        .RequireComponent<Renderer>("no renderer on its object to be seen by");
});

void TutorialKillEnemy::OnBecameVisible() {
    if (seen_) return;
    seen_ = true;
    if (Prefs::Get().GetInt("TutorialsKillEnemy", 0) == 1) return;
    if (GameObject* hint = ui.Get()) hint->SetActive(true);
    Prefs::Get().SetInt("TutorialsKillEnemy", 1);
}

}  // namespace pk
