#pragma once
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/Math.hpp"
#include "engine/core/Transform.hpp"

namespace pk {

// A recipe that cannot be loaded; the message names the file, the sprite and the key.
class ArtError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

enum class ArtShape { Rect, Circle, Ellipse, Polygon, Star, Line, Path, Ring, Arc, Sprite };
enum class ArtBlend { Normal, Multiply, Add, Screen, Atop, Erase };
enum class LineCap { Round, Butt, Square };
enum class FillRule { NonZero, EvenOdd };

struct GradientStop {
    float offset = 0;
    Color color;
};

struct ArtPaint {
    enum class Kind { None, Solid, Linear, Radial };
    Kind kind = Kind::None;
    Color color;
    float geom[4] = {0, 0, 0, 0};  // linear: x0 y0 x1 y1; radial: cx cy r
    std::vector<GradientStop> stops;
};

struct PathCommand {
    enum class Kind { Move, Line, Quad, Cubic, Close };
    Kind kind = Kind::Move;
    Vec2 p[3];  // control points then end point, absolute
};

struct ArtLayer {
    ArtShape shape = ArtShape::Rect;
    float x = 0, y = 0, w = 0, h = 0, radius = 0;  // rect
    float cx = 0, cy = 0, r = 0, rx = 0, ry = 0, inner = 0;
    float start = 0, end = 0;  // arc, degrees
    int points = 0;            // star tips
    float width = 0;           // line, arc
    LineCap cap = LineCap::Round;
    FillRule rule = FillRule::NonZero;
    std::vector<Vec2> pts;          // polygon, line
    std::vector<PathCommand> path;  // path
    std::string ref;                // sprite: full "group/name"
    ArtPaint fill;
    Color outlineColor;
    float outlineWidth = 0;  // 0 = no outline
    float opacity = 1;
    ArtBlend blend = ArtBlend::Normal;
    // Placement: scale, then rotate (degrees, clockwise on screen) about origin, then offset.
    float rotate = 0;
    Vec2 scale{1, 1};
    Vec2 offset;
    bool hasOrigin = false;
    Vec2 origin;
    Affine transform;  // layer space -> canvas; for sprite layers it is set when refs resolve
    int repeatCount = 1;
    Vec2 repeatStep;
    float repeatAngle = 0;
    Vec2 repeatOrigin;
};

struct SpriteRecipe {
    std::string group, name;  // global name is group + "/" + name
    std::string file;         // where it came from, for messages
    int width = 0, height = 0;
    Vec2 pivot{0.5f, 0.5f};
    bool sliced = false;
    int slice[4] = {0, 0, 0, 0};  // left, top, right, bottom
    std::vector<ArtLayer> layers;
    std::string FullName() const { return group + "/" + name; }
};

}  // namespace pk
