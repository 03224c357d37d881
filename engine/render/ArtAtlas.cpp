/*
 * Gathers a view of each drawable sprite in the library and passes them to the atlas packer in one
 * call; names without a sprite or with an empty size are left out.
 */
#include "engine/render/ArtAtlas.hpp"

#include "engine/render/art/ArtLibrary.hpp"

namespace pk {

std::shared_ptr<SpriteAtlas> PackArtLibrary(const ArtLibrary& art, int pageSize) {
    std::vector<std::string> names = art.Names();
    std::vector<SpriteImageView> views;
    views.reserve(names.size());
    for (const std::string& n : names) {
        const ArtSprite* s = art.Find(n);
        if (!s || s->Width() <= 0 || s->Height() <= 0) continue;
        SpriteImageView v;
        v.name = s->name;
        v.width = s->Width();
        v.height = s->Height();
        v.pivot = s->pivot;
        if (s->sliced) {
            v.sliceL = static_cast<float>(s->slice[0]);
            v.sliceT = static_cast<float>(s->slice[1]);
            v.sliceR = static_cast<float>(s->slice[2]);
            v.sliceB = static_cast<float>(s->slice[3]);
        }
        // Points into the sprite's own pixels, so art must stay unchanged until Pack returns.
        v.rgba = s->image.pixels.data();
        views.push_back(v);
    }
    return SpriteAtlas::Pack(views, pageSize);
}

}  // namespace pk
