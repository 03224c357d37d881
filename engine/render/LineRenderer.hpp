#pragma once
#include <algorithm>
#include <optional>
#include <vector>

#include "engine/render/Renderer.hpp"

namespace pk {

template <>
struct FieldCodec<std::optional<float>> {
    static void Read(const nlohmann::json& j, std::optional<float>& v, LoadContext& c) {
        float f = 0;
        FieldCodec<float>::Read(j, f, c);
        v = f;
    }
};
template <>
struct FieldCodec<std::optional<Color>> {
    static void Read(const nlohmann::json& j, std::optional<Color>& v, LoadContext& c) {
        Color col;
        FieldCodec<Color>::Read(j, col, c);
        v = col;
    }
};

// A polyline of some width (ropes, laser beams, aiming guides) with mitred corners; width and
// colour run from the start values to the end values along its length.
class LineRenderer : public Renderer {
public:
    std::vector<Vec2> positions;
    bool useWorldSpace = true;  // else the positions are in the object's local space
    bool loop = false;
    float startWidth = 0.1f, endWidth = 0.1f;
    Color startColor = Color::White(), endColor = Color::White();
    std::string spriteName;  // optional texture stretched along the line
    // Scene files may give one "width" / "color" for both ends; Awake applies them.
    std::optional<float> width;
    std::optional<Color> color;

    void SetWidth(float w) { startWidth = endWidth = w; }
    void SetColor(Color c) { startColor = endColor = c; }
    void SetPosition(size_t index, Vec2 p);
    void SetPositionCount(int n) { positions.resize(static_cast<size_t>(std::max(n, 0))); }
    int positionCount() const { return static_cast<int>(positions.size()); }
    // The points in world space.
    std::vector<Vec2> WorldPoints() const;

    Bounds2D WorldBounds(const RenderContext& ctx) const override;
    void Submit(DrawList& list, const RenderContext& ctx) const override;
    // Triangles of the line, in world units.
    void BuildTriangles(std::vector<Vertex2D>& out) const;

protected:
    void OnAwake() override;

private:
    void PointsInto(std::vector<Vec2>& pts) const;
    SpriteId spriteId_ = 0;
    // Working space of the per-frame measuring and building, kept to spare the heap.
    mutable std::vector<Vec2> pts_, left_, right_;
    mutable std::vector<float> along_;
};

}  // namespace pk
