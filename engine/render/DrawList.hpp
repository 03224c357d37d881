#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Math.hpp"
#include "engine/core/Transform.hpp"

namespace pk {

// How an image is partly filled (health bars, countdown rings).
enum class FillMethod : uint8_t { None, Horizontal, Vertical, Radial360 };

struct Vertex2D {
    Vec2 pos;   // world units (world list) or canvas pixels (UI list)
    Color color;
    Vec2 uv;    // 0..1 within the sprite; ignored without a sprite
};

// One thing to draw. Items are sorted by (sortLayer, order, submission order) before drawing.
struct DrawItem {
    enum class Kind : uint8_t { Sprite, Text, Triangles };
    Kind kind = Kind::Sprite;
    int sortLayer = 0;
    int order = 0;
    uint32_t seq = 0;
    // Sprite: the sprite's unit quad (pivot at origin, size in world units or canvas pixels)
    // is mapped through transform.
    std::string sprite;  // "group/name"; empty = plain colour
    Affine transform;
    Color color;
    bool flipX = false, flipY = false;
    Vec2 size;          // sliced sprites are drawn at this size keeping their borders; {0,0} = natural
    bool sliced = false;
    FillMethod fill = FillMethod::None;
    float fillAmount = 1;
    bool fillClockwise = true;
    // Text
    std::string text;
    float fontSize = 32;     // pixels (UI) or world units * 100 (world)
    Vec2 boxSize;            // layout box; text is aligned inside it
    int alignH = 1, alignV = 1;  // 0 left/top, 1 centre, 2 right/bottom
    bool bold = false;
    Color outline = Color::Clear();
    // Triangles (lines, particles): three vertices per triangle
    std::vector<Vertex2D> vertices;
    // Optional clip rectangle in the list's space (scroll views); width <= 0 means none.
    float clipX = 0, clipY = 0, clipW = 0, clipH = 0;
};

// What the frame wants drawn: the world list is seen through the camera, the UI list is in
// canvas pixels (1920 x 1080 reference, origin top-left, y down).
struct DrawList {
    std::vector<DrawItem> world;
    std::vector<DrawItem> ui;
    Color clearColor{0.1f, 0.1f, 0.12f, 1};
    uint32_t nextSeq = 0;
    DrawItem& AddWorld() {
        world.emplace_back();
        world.back().seq = nextSeq++;
        return world.back();
    }
    DrawItem& AddUi() {
        ui.emplace_back();
        ui.back().seq = nextSeq++;
        return ui.back();
    }
    void Clear() {
        world.clear();
        ui.clear();
        nextSeq = 0;
    }
};

}  // namespace pk
