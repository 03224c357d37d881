#pragma once
#include <memory>

#include "engine/render/SpriteAtlas.hpp"

namespace pk {

class ArtLibrary;

// Packs every rasterised sprite of the library into atlas pages.
std::shared_ptr<SpriteAtlas> PackArtLibrary(const ArtLibrary& art, int pageSize = SpriteAtlas::kPageSize);

}  // namespace pk
