#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Math.hpp"
#include "engine/core/Transform.hpp"
#include "engine/render/SpriteNames.hpp"

namespace pk {

// How an image is partly filled (health bars, countdown rings).
enum class FillMethod : uint8_t { None, Horizontal, Vertical, Radial360 };

struct Vertex2D {
    Vec2 pos;  // world units (world list) or canvas pixels (UI list)
    Color color;
    Vec2 uv;  // 0..1 within the sprite, (0,0) its top-left; ignored without a sprite
};

// One thing to draw. Items are sorted by (sortLayer, order, submission order) before drawing.
struct DrawItem {
    enum class Kind : uint8_t { Sprite, Text, Triangles };
    Kind kind = Kind::Sprite;
    int sortLayer = 0;
    int order = 0;
    uint32_t seq = 0;
    // Sprite: the sprite's quad is mapped through transform. World list: the sprite's pivot at
    // the origin, natural size in world units (pixels / 100). UI list: centred on the origin
    // (the rect places it, not the sprite's pivot), natural size in canvas pixels, y down so the
    // image's top edge lies at the smaller y. A plain colour quad is 1 x 1, centred.
    std::string sprite;     // "group/name"; empty = plain colour (unless spriteId is set)
    SpriteId spriteId = 0;  // the interned name; renderers set this and leave sprite empty
    Affine transform;
    Color color;
    bool flipX = false, flipY = false;  // mirror about the pivot
    Vec2 size;                          // drawn size; sliced sprites keep their borders; {0,0} = natural
    bool sliced = false;
    FillMethod fill = FillMethod::None;  // simple (not sliced) sprites only
    float fillAmount = 1;
    bool fillClockwise = true;
    // Text
    std::string text;
    float fontSize = 32;         // pixels (UI) or world units * 100 (world)
    Vec2 boxSize;                // layout box centred on the origin; {0,0} aligns about the origin
    bool wrap = true;            // break lines wider than a box that has a width
    int alignH = 1, alignV = 1;  // 0 left/top, 1 centre, 2 right/bottom
    bool bold = false;
    Color outline = Color::Clear();
    float outlineWidth = 2;  // in fontSize units
    // Triangles (lines, particles): three vertices per triangle, colours multiplied by color
    std::vector<Vertex2D> vertices;
    // Optional clip rectangle in the list's space (scroll views): its minimum corner and size;
    // width <= 0 means none.
    float clipX = 0, clipY = 0, clipW = 0, clipH = 0;

    // The sprite this item draws (0 = plain colour).
    SpriteId ResolvedSprite() const {
        if (spriteId != 0 || sprite.empty()) return spriteId;
        return SpriteNames::Intern(sprite);
    }
};

// A list of draw items that keeps its items' storage from frame to frame: Clear() only
// forgets how many are in use, and Add() hands back a used slot reset to defaults, its text,
// sprite name and vertex buffers emptied but not freed (no heap traffic once warm).
class DrawItems {
public:
    DrawItem& Add() {
        if (used_ == items_.size()) {
            items_.emplace_back();
        } else {
            DrawItem& old = items_[used_];
            std::string sprite = std::move(old.sprite), text = std::move(old.text);
            std::vector<Vertex2D> vertices = std::move(old.vertices);
            old = DrawItem{};
            sprite.clear();
            text.clear();
            vertices.clear();
            old.sprite = std::move(sprite);
            old.text = std::move(text);
            old.vertices = std::move(vertices);
        }
        return items_[used_++];
    }
    void Clear() { used_ = 0; }
    size_t size() const { return used_; }
    bool empty() const { return used_ == 0; }
    DrawItem& operator[](size_t i) { return items_[i]; }
    const DrawItem& operator[](size_t i) const { return items_[i]; }
    DrawItem& back() { return items_[used_ - 1]; }
    const DrawItem& back() const { return items_[used_ - 1]; }
    DrawItem* begin() { return items_.data(); }
    DrawItem* end() { return items_.data() + used_; }
    const DrawItem* begin() const { return items_.data(); }
    const DrawItem* end() const { return items_.data() + used_; }

private:
    std::vector<DrawItem> items_;
    size_t used_ = 0;
};

// What the frame wants drawn: the world list is seen through the camera, the UI list is in
// canvas pixels (1920 x 1080 reference, origin top-left, y down), drawn over the world.
struct DrawList {
    DrawItems world;
    DrawItems ui;
    Color clearColor{0.1f, 0.1f, 0.12f, 1};
    uint32_t nextSeq = 0;
    DrawItem& AddWorld() {
        DrawItem& item = world.Add();
        item.seq = nextSeq++;
        return item;
    }
    DrawItem& AddUi() {
        DrawItem& item = ui.Add();
        item.seq = nextSeq++;
        return item;
    }
    void Clear() {
        world.Clear();
        ui.Clear();
        nextSeq = 0;
    }
};

}  // namespace pk
