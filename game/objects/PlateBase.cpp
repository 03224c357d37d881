#include "game/objects/PlateBase.hpp"

namespace pk {

void PlateBase::ShowFrame(const std::string& sprite) {
    // The load saw the renderer; only a renderer destroyed since is missing here.
    if (auto* r = GetComponent<SpriteRenderer>()) r->SetSprite(sprite);
}

}  // namespace pk
