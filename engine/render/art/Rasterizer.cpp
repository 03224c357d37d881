/*
 * Scan-converts polygons into rows of coverage values. Fill turns the contours into a list of
 * edges sorted by top, sweeps down the sub-scanlines with a list of active edges, and pairs sorted
 * crossings into covered spans by the winding rule. Spans of one pixel row add up in a difference
 * array, which is summed and handed to the callback. The scratch buffers are members, reused
 * between calls, so an instance serves one Fill at a time.
 */
#include "engine/render/art/Rasterizer.hpp"

#include <algorithm>
#include <cmath>

namespace pk::art {

void CoverageRasterizer::Fill(const Contours& contours, FillRule rule, int width, int height, const RowFn& row,
                              int rowBegin, int rowEnd) {
    edges_.clear();
    float minX = 1e30f, maxX = -1e30f, minY = 1e30f, maxY = -1e30f;
    for (const Contour& c : contours) {
        if (c.size() < 3) continue;
        for (size_t i = 0, j = c.size() - 1; i < c.size(); j = i++) {
            Vec2 a = c[j], b = c[i];
            // Horizontal edges widen the column range but are then skipped: they never cross a
            // sub-scanline, and their slope would divide by zero.
            minX = std::min(minX, a.x);
            maxX = std::max(maxX, a.x);
            if (a.y == b.y) continue;
            // Edges are stored top to bottom, with the original direction kept in dir for the
            // winding sum.
            int dir = b.y > a.y ? 1 : -1;
            if (dir < 0) std::swap(a, b);
            edges_.push_back({a.y, b.y, a.x, (b.x - a.x) / (b.y - a.y), dir});
            minY = std::min(minY, a.y);
            maxY = std::max(maxY, b.y);
        }
    }
    if (edges_.empty()) return;
    if (rowEnd < 0 || rowEnd > height) rowEnd = height;
    int rowFirst = std::max(std::max(0, rowBegin), static_cast<int>(std::floor(minY)));
    int rowLast = std::min(rowEnd - 1, static_cast<int>(std::ceil(maxY)));
    int colFirst = std::max(0, static_cast<int>(std::floor(minX)));
    int colEnd = std::min(width, static_cast<int>(std::ceil(maxX)) + 1);
    if (rowFirst > rowLast || colFirst >= colEnd) return;
    // Sorted by top so that nextEdge only moves forward. The active list points into this vector,
    // so it must not change after this.
    std::sort(edges_.begin(), edges_.end(), [](const Edge& a, const Edge& b) { return a.y0 < b.y0; });

    const int span = colEnd - colFirst;
    // The extra room takes the closing term at ib + 1, which can land one past the last column.
    acc_.assign(static_cast<size_t>(span) + 2, 0.0f);
    active_.clear();
    size_t nextEdge = 0;
    const float weight = 1.0f / kSubRows;
    const float left = static_cast<float>(colFirst), right = static_cast<float>(colEnd);

    for (int y = rowFirst; y <= rowLast; ++y) {
        int touchLo = span, touchHi = -1;
        for (int s = 0; s < kSubRows; ++s) {
            // Samples at sub-row centres. An edge counts from its top up to but not including its
            // bottom, so a vertex shared by two edges is not counted twice. A band that starts
            // lower admits the earlier edges here and drops the finished ones.
            float sy = y + (s + 0.5f) / kSubRows;
            while (nextEdge < edges_.size() && edges_[nextEdge].y0 <= sy) active_.push_back(&edges_[nextEdge++]);
            // Drop finished edges and take the crossings of the rest in one pass.
            crossings_.clear();
            size_t keep = 0;
            for (const Edge* e : active_) {
                if (e->y1 <= sy) continue;
                active_[keep++] = e;
                crossings_.push_back({e->x0 + (sy - e->y0) * e->slope, e->dir});
            }
            auto byX = [](const Crossing& a, const Crossing& b) { return a.x < b.x; };
            if (crossings_.size() <= 16) {
                // Most scanlines cross a handful of edges: insertion sort wins there.
                for (size_t i = 1; i < crossings_.size(); ++i) {
                    Crossing c = crossings_[i];
                    size_t k = i;
                    for (; k > 0 && crossings_[k - 1].x > c.x; --k) crossings_[k] = crossings_[k - 1];
                    crossings_[k] = c;
                }
            } else {
                std::sort(crossings_.begin(), crossings_.end(), byX);
            }
            active_.resize(keep);
            if (crossings_.size() < 2) continue;
            int winding = 0;
            for (size_t i = 0; i + 1 < crossings_.size(); ++i) {
                winding += crossings_[i].dir;
                bool inside = rule == FillRule::NonZero ? winding != 0 : (winding & 1) != 0;
                if (!inside) continue;
                // Clamping rather than skipping keeps the visible part of a span that begins
                // outside the canvas.
                float xa = std::clamp(crossings_[i].x, left, right) - left;
                float xb = std::clamp(crossings_[i + 1].x, left, right) - left;
                if (xb <= xa) continue;
                // A difference array: each term adds to one pixel or to a run of pixels.
                int ia = static_cast<int>(xa), ib = static_cast<int>(xb);
                // A span reaching the right border has xb equal to span; it belongs to the last
                // pixel, which then gets its full share.
                if (ib >= span) ib = span - 1;
                touchLo = std::min(touchLo, ia);
                touchHi = std::max(touchHi, ib);
                if (ia == ib) {
                    float c = (xb - xa) * weight;
                    acc_[ia] += c;
                    acc_[ia + 1] -= c;
                    continue;
                }
                // In units of weight, a span from 1.25 to 3.5 adds 0.75 at pixel 1, 0.25 at 2,
                // -0.5 at 3 and -0.5 at 4. The running sum gives 0.75, 1, 0.5 and 0.
                float ca = (ia + 1 - xa) * weight;
                acc_[ia] += ca;
                acc_[ia + 1] += weight - ca;
                acc_[ib] -= weight;
                float cb = (xb - ib) * weight;
                acc_[ib] += cb;
                acc_[ib + 1] -= cb;
            }
        }
        if (touchHi < 0) continue;
        float run = 0;
        for (int i = touchLo; i <= touchHi; ++i) {
            run += acc_[i];
            // The sum replaces the differences in place, and the clamp absorbs rounding drift.
            acc_[i] = std::min(1.0f, std::max(0.0f, run));
        }
        row(y, colFirst + touchLo, colFirst + touchHi + 1, &acc_[touchLo]);
        // Clears just the touched columns and the one after them, so the next row starts from
        // zero. The callback must use or copy its values before returning.
        std::fill(acc_.begin() + touchLo, acc_.begin() + touchHi + 2, 0.0f);
    }
}

}  // namespace pk::art
