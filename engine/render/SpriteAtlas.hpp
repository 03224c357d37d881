#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.hpp"
#include "engine/render/SpriteNames.hpp"

namespace pk {

// One sprite's pixels as the art library hands them over (straight-alpha RGBA8, rows top first).
struct SpriteImageView {
    std::string_view name;  // "group/name"
    int width = 0, height = 0;
    Vec2 pivot{0.5f, 0.5f};                                // 0..1 from the bottom-left
    float sliceL = 0, sliceT = 0, sliceR = 0, sliceB = 0;  // 9-slice borders in pixels
    const uint8_t* rgba = nullptr;
};

// Where a sprite sits in the atlas, with what drawing needs to know about it.
struct AtlasSprite {
    SpriteId id = 0;
    int page = 0;
    int x = 0, y = 0;           // top-left texel in the page
    int width = 0, height = 0;  // natural size in pixels
    Vec2 pivot{0.5f, 0.5f};
    float sliceL = 0, sliceT = 0, sliceR = 0, sliceB = 0;
    float u0 = 0, v0 = 0, u1 = 0, v1 = 0;  // texture coordinates of the image's corners
    bool opaque = false;                   // every pixel fully opaque: drawable without blending
    bool hasSlice() const { return sliceL > 0 || sliceT > 0 || sliceR > 0 || sliceB > 0; }
};

struct AtlasPage {
    int width = 0, height = 0;
    std::vector<uint8_t> rgba;
    Vec2 whiteUv;  // a texel inside an opaque white patch: plain colour quads join any page's batch
};

// Every sprite packed into a few large pages so that drawing binds few textures. Pages are
// kPageSize square at most (a sprite larger than that gets a page of its own). Each sprite is
// padded with copies of its edge texels, and transparent texels take their neighbours'
// colour, so filtering never pulls in a neighbour or a dark fringe.
class SpriteAtlas {
public:
    static constexpr int kPageSize = 2048;
    static constexpr int kPadding = 2;
    // A soft round dot, for particles that name no sprite.
    static constexpr std::string_view kSoftDot = "builtin/soft_dot";

    static std::shared_ptr<SpriteAtlas> Pack(const std::vector<SpriteImageView>& sprites, int pageSize = kPageSize);

    const AtlasSprite* Find(SpriteId id) const {
        if (id >= index_.size() || index_[id] < 0) return nullptr;
        return &sprites_[static_cast<size_t>(index_[id])];
    }
    const AtlasSprite* Find(std::string_view name) const { return Find(SpriteNames::Find(name)); }
    const std::vector<AtlasPage>& pages() const { return pages_; }
    const std::vector<AtlasSprite>& sprites() const { return sprites_; }
    SpriteId softDot() const { return softDot_; }

private:
    std::vector<AtlasPage> pages_;
    std::vector<AtlasSprite> sprites_;
    std::vector<int32_t> index_;  // by SpriteId
    SpriteId softDot_ = 0;
};

}  // namespace pk
