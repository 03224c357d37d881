#pragma once
#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/render/SpriteAtlas.hpp"
#include "engine/render/art/Bitmap.hpp"

namespace pk {

// Texture refs of pictures start here, above the atlas pages and the glyph pages.
constexpr int kPictureTextureBase = 1 << 20;

// Pictures that arrive while the game runs (downloaded icons, a photo), drawn like sprites
// under names of their own ("download/com.example.game"). Each is a texture of its own, so
// adding one never repacks the atlas; backends upload a picture the first time it is drawn
// and again when it was replaced. Main thread only.
class RuntimePictures {
public:
    static constexpr int kMaxSide = 4096;
    static constexpr size_t kMaxPictures = 256;

    struct Picture {
        SpriteId id = 0;  // 0: a free slot
        Bitmap image;
        AtlasSprite sprite;    // page = kPictureTextureBase + slot, texture coordinates 0..1
        uint64_t version = 0;  // new for every Put, so a reused slot is never taken for the old one
    };

    // Adds the picture under name, or replaces the one there. False (with a warning) for an
    // empty or oversized image, or when every slot is taken.
    bool Put(std::string_view name, Bitmap image);
    // False when there was none of that name.
    bool Remove(std::string_view name);
    const AtlasSprite* Find(SpriteId id) const;
    const AtlasSprite* Find(std::string_view name) const { return Find(SpriteNames::Find(name)); }
    // The picture a texture ref names, or null (a free slot, or not a picture ref).
    const Picture* AtRef(int ref) const;
    size_t count() const;

private:
    std::vector<Picture> slots_;
    uint64_t versions_ = 0;
};

}  // namespace pk
