/*
 * Swaps the sprite on the plate's own renderer and reports a missing renderer once per component.
 */
#include "game/objects/PlateBase.hpp"

#include "engine/core/Log.hpp"
#include "engine/render/SpriteRenderer.hpp"

namespace pk {

void PlateBase::ShowFrame(const std::string& sprite) {
    if (auto* r = GetComponent<SpriteRenderer>()) {
        r->SetSprite(sprite);
        return;
    }
    // Animations call this several times per press, hence the flag.
    if (!reportedNoRenderer_) {
        reportedNoRenderer_ = true;
        Log::Error(std::string(typeName()) + " on '" + name() + "': no SpriteRenderer to show the plate on");
    }
}

}  // namespace pk
