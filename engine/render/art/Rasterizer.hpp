#pragma once
#include <functional>
#include <vector>

#include "engine/render/art/Geometry.hpp"

namespace pk::art {

// Turns polygons into per-pixel coverage (0..1). Each pixel row is sampled on kSubRows
// sub-scanlines; along each one the covered spans are exact, so edges are anti-aliased in
// both directions. One instance per thread: it keeps its scratch buffers.
class CoverageRasterizer {
public:
    static constexpr int kSubRows = 16;
    // Called once per pixel row that has coverage; cov[i] belongs to pixel x0 + i, x0 <= x < x1.
    using RowFn = std::function<void(int y, int x0, int x1, const float* cov)>;

    // Rows [rowBegin, rowEnd) only, when given: every row comes out as it does in a full fill,
    // so a big canvas can be shared out among threads by bands of rows.
    void Fill(const Contours& contours, FillRule rule, int width, int height, const RowFn& row, int rowBegin = 0,
              int rowEnd = -1);

private:
    struct Edge {
        float y0, y1, x0, slope;
        int dir;
    };
    struct Crossing {
        float x;
        int dir;
    };
    std::vector<Edge> edges_;
    std::vector<const Edge*> active_;
    std::vector<Crossing> crossings_;
    std::vector<float> acc_;
};

}  // namespace pk::art
