/*
 * Rasterises built geometry on the CPU into a 32-bit pixel target. Draw first resolves each
 * batch's texture to a page of premultiplied texels in the target's channel order, then cuts the
 * output into bands of rows that the workers claim from an atomic counter. A band finds where its
 * visible picture starts, clears if need be and runs the batches in order, filling axis-aligned
 * quads as rectangles and the rest as triangles. Bands only read the pages and write rows of their
 * own, so they take no lock; changes to the page caches have to be finished before they start.
 */
#include "engine/render/SoftwareCompositor.hpp"

#include <algorithm>
#include <atomic>
#include <cmath>

#include "engine/core/Cores.hpp"
#include "engine/render/GlyphCache.hpp"
#include "engine/render/PixelSpans.hpp"

namespace pk {
using namespace spans;

SoftwareCompositor::SoftwareCompositor(int extraThreads) : workers_(extraThreads) {}

int SoftwareCompositor::DefaultExtraThreads() { return WorkerThreads() - 1; }

void SoftwareCompositor::SetResources(std::shared_ptr<const SpriteAtlas> atlas, const GlyphCache* glyphs) {
    atlas_ = std::move(atlas);
    glyphs_ = glyphs;
    DropPages();
}

// Versions are counted by each RuntimePictures on its own, so pages kept from another one could
// match by chance.
void SoftwareCompositor::SetPictures(const RuntimePictures* pictures) {
    pictures_ = pictures;
    picturePages_.clear();
}

// Converted texels are stored in the target's channel order, so a new order makes every page
// stale; setting the same one again keeps them.
void SoftwareCompositor::SetPixelOrder(PixelOrder order) {
    if (order == order_) return;
    order_ = order;
    DropPages();
}

void SoftwareCompositor::DropPages() {
    spritePages_.clear();
    glyphPages_.clear();
    picturePages_.clear();
}

// Sizes the page before the work is shared out, so each thread writes its own rows of a buffer
// that no longer moves. A height of 1000 makes 16 bands, the last being rows 960 to 999. The job
// refers to locals, so Run must not return before all bands are done.
void SoftwareCompositor::Convert(const uint8_t* rgba, int w, int h, Page& page) {
    page.texels.resize(static_cast<size_t>(w) * static_cast<size_t>(h));
    page.w = w;
    page.h = h;
    // A whole page is millions of texels: shared out like a frame's rows.
    constexpr int kRowsPerBand = 64;
    const int bands = (h + kRowsPerBand - 1) / kRowsPerBand;
    std::atomic<int> next{0};
    auto job = [&](int) {
        for (int band = next++; band < bands; band = next++)
            ConvertRows(rgba, w, band * kRowsPerBand, std::min(h, (band + 1) * kRowsPerBand), page);
    };
    workers_.Run(job);
    page.ready = true;
}

// Stores colour already multiplied by alpha: red 200 at alpha 128 becomes 100. Rows run from y0 up
// to but not including y1.
void SoftwareCompositor::ConvertRows(const uint8_t* rgba, int w, int y0, int y1, Page& page) const {
    const bool argb = order_ == PixelOrder::Argb;
    const size_t end = static_cast<size_t>(y1) * static_cast<size_t>(w);
    for (size_t i = static_cast<size_t>(y0) * static_cast<size_t>(w); i < end; ++i) {
        const uint8_t* px = rgba + i * 4;
        uint32_t a = px[3];
        if (a == 0) {
            page.texels[i] = 0;
            continue;
        }
        uint32_t r = Div255(px[0] * a), g = Div255(px[1] * a), b = Div255(px[2] * a);
        page.texels[i] = a << 24 | (argb ? r : b) << 16 | g << 8 | (argb ? b : r);
    }
}

uint32_t SoftwareCompositor::Pack(SDL_Color c) const {
    return order_ == PixelOrder::Argb ? kOpaque | uint32_t{c.r} << 16 | uint32_t{c.g} << 8 | c.b
                                      : kOpaque | uint32_t{c.b} << 16 | uint32_t{c.g} << 8 | c.r;
}

// Pages are converted the first time something on them is drawn, glyph pages again whenever
// glyphs were added to them.
const SoftwareCompositor::Page* SoftwareCompositor::PageFor(int ref) {
    if (ref >= kPictureTextureBase) {
        const RuntimePictures::Picture* src = pictures_ ? pictures_->AtRef(ref) : nullptr;
        if (!src) return nullptr;
        auto slot = static_cast<size_t>(ref - kPictureTextureBase);
        if (picturePages_.size() <= slot) picturePages_.resize(slot + 1);
        Page& p = picturePages_[slot];
        if (!p.ready || p.version != src->version) {
            Convert(src->image.pixels.data(), src->image.width, src->image.height, p);
            p.version = src->version;
        }
        return &p;
    }
    if (ref >= kGlyphTextureBase) {
        if (!glyphs_) return nullptr;
        if (glyphGeneration_ != glyphs_->generation()) {
            glyphPages_.clear();
            glyphGeneration_ = glyphs_->generation();
        }
        auto i = static_cast<size_t>(ref - kGlyphTextureBase);
        const auto& pages = glyphs_->pages();
        if (i >= pages.size()) return nullptr;
        if (glyphPages_.size() < pages.size()) glyphPages_.resize(pages.size());
        Page& p = glyphPages_[i];
        const GlyphPage& src = pages[i];
        if (!p.ready) {
            Convert(src.rgba.data(), GlyphPage::kSize, GlyphPage::kSize, p);
        } else if (p.version != src.version) {
            // Only the rows new glyphs went into.
            for (int y = 0; y < GlyphPage::kSize; ++y) {
                // A run of newer rows is converted in one call. With p.version 5 and row versions
                // 3, 7, 6, 4, rows 1 and 2 are converted and y becomes 3; the loop then steps to
                // 4, which loses nothing, as row 3 was just found to be current.
                if (src.rowVersions[static_cast<size_t>(y)] <= p.version) continue;
                int end = y + 1;
                while (end < GlyphPage::kSize && src.rowVersions[static_cast<size_t>(end)] > p.version) ++end;
                ConvertRows(src.rgba.data(), GlyphPage::kSize, y, end, p);
                y = end;
            }
        }
        p.version = src.version;
        return &p;
    }
    if (!atlas_ || ref < 0 || static_cast<size_t>(ref) >= atlas_->pages().size()) return nullptr;
    if (spritePages_.size() < atlas_->pages().size()) spritePages_.resize(atlas_->pages().size());
    Page& p = spritePages_[static_cast<size_t>(ref)];
    // The atlas is const, so its pages carry no version here and stay converted until DropPages.
    if (!p.ready) {
        const AtlasPage& src = atlas_->pages()[static_cast<size_t>(ref)];
        Convert(src.rgba.data(), src.width, src.height, p);
    }
    return &p;
}

void SoftwareCompositor::Draw(const FrameGeometry& g, uint32_t* target, int pitch) {
    const int h = g.outputH;
    if (g.outputW <= 0 || h <= 0) return;
    // Pages are converted here, before the threads share them.
    batchPages_.clear();
    // Kept in step with g.batches, one entry each. Null stands both for an untextured batch and
    // for a page that cannot be had; the readers tell them apart by b.texture.
    for (const DrawBatch& b : g.batches) batchPages_.push_back(b.texture == kNoTexture ? nullptr : PageFor(b.texture));
    // Bands of rows, more than threads, handed out as threads come free.
    constexpr int kRowsPerBand = 24;
    // A single thread gets the whole output as one band. Otherwise rows are spread evenly: 100
    // rows make 5 bands of 20, not four of 24 and one of 4. One band's end and the next one's
    // start come from the same expression, so no row is missed or done twice.
    const int bands = workers_.count() == 1 ? 1 : (h + kRowsPerBand - 1) / kRowsPerBand;
    std::atomic<int> next{0};
    auto job = [&](int) {
        for (int band = next++; band < bands; band = next++)
            Band(g, target, pitch, h * band / bands, h * (band + 1) / bands);
    };
    workers_.Run(job);
}

// Indices in range: a batch that breaks this is skipped whole.
bool SoftwareCompositor::Valid(const FrameGeometry& g, const DrawBatch& b) {
    // Signs are tested before the casts, since a negative int would become a huge size_t, and the
    // sums are made in size_t so they cannot overflow an int. The values of the indices are not
    // looked at here; LastCover and Batch check those.
    return b.firstVertex >= 0 && b.firstIndex >= 0 && b.vertexCount >= 0 && b.indexCount >= 0 &&
           static_cast<size_t>(b.firstVertex) + static_cast<size_t>(b.vertexCount) <= g.vertices.size() &&
           static_cast<size_t>(b.firstIndex) + static_cast<size_t>(b.indexCount) <= g.indices.size();
}

// The last quad of an opaque batch that covers rows y0..y1 from edge to edge: nothing drawn
// before it shows there.
SoftwareCompositor::Start SoftwareCompositor::LastCover(const FrameGeometry& g, int y0, int y1) const {
    Start start;
    const int w = g.outputW;
    for (size_t bi = 0; bi < g.batches.size(); ++bi) {
        const DrawBatch& b = g.batches[bi];
        // A batch that Band will skip must not count as a cover, or the rows under it would be
        // left unpainted.
        if (!b.opaque || (!batchPages_[bi] && b.texture != kNoTexture) || !Valid(g, b)) continue;
        if (b.clip.x > 0 || b.clip.y > y0 || b.clip.x + b.clip.w < w || b.clip.y + b.clip.h < y1) continue;
        const SDL_Vertex* verts = g.vertices.data() + b.firstVertex;
        const int* idx = g.indices.data() + b.firstIndex;
        const int n = b.indexCount - b.indexCount % 3;
        // A quad's six indices are stepped over whole; where they start, a triangle starts.
        for (int i = 0; i < n; i += 3) {
            const int* k = idx + i;
            if (i + 6 > n || k[3] != k[0] || k[4] != k[2]) continue;
            i += 3;
            if (std::max({k[0], k[1], k[2], k[5]}) >= b.vertexCount || std::min({k[0], k[1], k[2], k[5]}) < 0) continue;
            const SDL_Vertex* q[4] = {verts + k[0], verts + k[1], verts + k[2], verts + k[5]};
            const SDL_FPoint p0 = q[0]->position, p1 = q[1]->position, p2 = q[2]->position, p3 = q[3]->position;
            const bool alongX = p0.y == p1.y && p1.x == p2.x && p2.y == p3.y && p3.x == p0.x;
            const bool alongY = p0.x == p1.x && p1.y == p2.y && p2.x == p3.x && p3.y == p0.y;
            if (!alongX && !alongY) continue;
            // The AND is 255 only if all four alphas are: 255 & 254 is 254.
            if ((q[0]->color.a & q[1]->color.a & q[2]->color.a & q[3]->color.a) != 255) continue;
            // The same rounding as in Rect, so a quad counts as a cover only if the pixels it
            // fills span the band.
            if (FirstCentre(std::min(p0.x, p2.x)) > 0 || FirstCentre(std::max(p0.x, p2.x)) < w ||
                FirstCentre(std::min(p0.y, p2.y)) > y0 || FirstCentre(std::max(p0.y, p2.y)) < y1)
                continue;
            // Later matches overwrite earlier ones, leaving the last. i has already moved on by 3,
            // so i - 3 is the quad's first index.
            start = {bi, i - 3, true};
        }
    }
    return start;
}

void SoftwareCompositor::Band(const FrameGeometry& g, uint32_t* target, int pitch, int y0, int y1) const {
    const int w = g.outputW;
    const Start start = LastCover(g, y0, y1);
    // Without a cover the rows are made black, then the part inside the viewport gets the
    // background, which leaves the bars black. With one, both fills are skipped, as the cover
    // hides whatever the target held.
    if (!start.covered) {
        for (int y = y0; y < y1; ++y)
            std::fill(target + static_cast<ptrdiff_t>(y) * pitch, target + static_cast<ptrdiff_t>(y) * pitch + w,
                      kOpaque);
        const LetterboxRect& v = g.viewport;
        const int vx0 = std::max(v.x, 0), vy0 = std::max(v.y, y0), vx1 = std::min(v.x + v.w, w),
                  vy1 = std::min(v.y + v.h, y1);
        const uint32_t bg = Pack(g.background);
        for (int y = vy0; y < vy1; ++y)
            std::fill(target + static_cast<ptrdiff_t>(y) * pitch + vx0,
                      target + static_cast<ptrdiff_t>(y) * pitch + vx1, bg);
    }
    for (size_t i = start.batch; i < g.batches.size(); ++i) {
        const DrawBatch& b = g.batches[i];
        if (b.indexCount == 0 || !Valid(g, b)) continue;
        const Page* page = batchPages_[i];
        if (b.texture != kNoTexture && !page) continue;
        // Batch clip, output and band meet in one half-open rectangle. Rect and Triangle trim
        // their spans to it, which keeps a thread within its own rows.
        Target t{target,
                 pitch,
                 std::max(b.clip.x, 0),
                 std::max(b.clip.y, y0),
                 std::min(b.clip.x + b.clip.w, w),
                 std::min(b.clip.y + b.clip.h, y1)};
        if (t.x0 >= t.x1 || t.y0 >= t.y1) continue;
        Batch(g, b, t, page, i == start.batch ? start.index : 0);
    }
}

void SoftwareCompositor::Batch(const FrameGeometry& g, const DrawBatch& b, const Target& t, const Page* page,
                               int from) const {
    const SDL_Vertex* verts = g.vertices.data() + b.firstVertex;
    const int* idx = g.indices.data() + b.firstIndex;
    const int n = b.indexCount - b.indexCount % 3;
    for (int i = from; i < n; i += 3) {
        const int* k = idx + i;
        if (k[0] < 0 || k[1] < 0 || k[2] < 0 || k[0] >= b.vertexCount || k[1] >= b.vertexCount || k[2] >= b.vertexCount)
            continue;
        // Two triangles (a b c) (a c d) over an axis-aligned rectangle are filled as one.
        if (i + 6 <= n && k[3] == k[0] && k[4] == k[2] && k[5] >= 0 && k[5] < b.vertexCount) {
            const SDL_Vertex* q[4] = {verts + k[0], verts + k[1], verts + k[2], verts + k[5]};
            // True means dealt with, even if nothing was visible. On false nothing has been drawn,
            // and the two halves go through Triangle, one per turn of the loop.
            if (Rect(q, t, page, b.opaque)) {
                i += 3;
                continue;
            }
        }
        Triangle(verts[k[0]], verts[k[1]], verts[k[2]], t, page);
    }
}

bool SoftwareCompositor::Rect(const SDL_Vertex* q[4], const Target& t, const Page* page, bool opaque) const {
    const SDL_FPoint p0 = q[0]->position, p1 = q[1]->position, p2 = q[2]->position, p3 = q[3]->position;
    const bool alongX = p0.y == p1.y && p1.x == p2.x && p2.y == p3.y && p3.x == p0.x;
    const bool alongY = p0.x == p1.x && p1.y == p2.y && p2.x == p3.x && p3.y == p0.y;
    if (!alongX && !alongY) return false;
    if (!SameColour(q[0]->color, q[1]->color) || !SameColour(q[0]->color, q[2]->color) ||
        !SameColour(q[0]->color, q[3]->color))
        return false;
    // Texture coordinates must be affine over the rectangle (a parallelogram in the texture).
    const SDL_FPoint t0 = q[0]->tex_coord, t1 = q[1]->tex_coord, t2 = q[2]->tex_coord, t3 = q[3]->tex_coord;
    // On a parallelogram both pairs of opposite corners have equal sums. u of 0, 0.5, 0.5, 0
    // passes (0.5 against 0.5); with 1 as the third value it is 0.5 against 1, and the triangles
    // take over.
    if (std::fabs(t1.x + t3.x - t0.x - t2.x) > 1e-5f || std::fabs(t1.y + t3.y - t0.y - t2.y) > 1e-5f) return false;
    const double x0 = p0.x, y0 = p0.y, x2 = p2.x, y2 = p2.y;
    if (x0 == x2 || y0 == y2) return true;  // no area
    // The corner that differs from q[0] in x only, and the one that differs in y only.
    const SDL_FPoint onX = alongX ? t1 : t3, onY = alongX ? t3 : t1;
    const double pw = page ? page->w : 1, ph = page ? page->h : 1;
    // Steps in texels per pixel: u from 0 to 0.5 on a page 256 wide, across 64 pixels, gives 2.
    // The differences keep their sign, so a mirrored quad steps backwards; dvdx and dudy come into
    // play when the image is turned a quarter.
    const double dudx = (onX.x - t0.x) * pw / (x2 - x0), dvdx = (onX.y - t0.y) * ph / (x2 - x0);
    const double dudy = (onY.x - t0.x) * pw / (y2 - y0), dvdy = (onY.y - t0.y) * ph / (y2 - y0);
    // A pixel belongs to the quad when its centre does, and the end is exclusive: edges at 10 and
    // 20 fill pixels 10 to 19, and a neighbour that starts at 20 goes on without gap or overlap.
    const int ix0 = std::max(FirstCentre(std::min(x0, x2)), t.x0), ix1 = std::min(FirstCentre(std::max(x0, x2)), t.x1);
    const int iy0 = std::max(FirstCentre(std::min(y0, y2)), t.y0), iy1 = std::min(FirstCentre(std::max(y0, y2)), t.y1);
    if (ix0 >= ix1 || iy0 >= iy1) return true;
    const int n = ix1 - ix0;
    const Tint tint = MakeTint(q[0]->color, order_);
    const double u0 = t0.x * pw, v0 = t0.y * ph;
    const double cx = ix0 + 0.5 - x0;
    // A plain colour (or one texel stretched) is a fill.
    if (!page || (dudx == 0 && dvdx == 0 && dudy == 0 && dvdy == 0)) {
        uint32_t s = Modulate(Texel(page, u0, v0), tint);
        if (opaque) s |= kOpaque;
        for (int y = iy0; y < iy1; ++y) Solid(t.pixels + static_cast<ptrdiff_t>(y) * t.pitch + ix0, n, s);
        return true;
    }
    for (int y = iy0; y < iy1; ++y) {
        const double cy = y + 0.5 - y0;
        // Each row starts from a freshly computed position, so the rounding of the fixed-point
        // steps adds up along one row only.
        SpanUv s{ToFix(u0 + dudx * cx + dudy * cy), ToFix(v0 + dvdx * cx + dvdy * cy), ToFix(dudx), ToFix(dvdx)};
        if (dvdx == 0) s.dv = 0;
        TexturedSpan(t.pixels + static_cast<ptrdiff_t>(y) * t.pitch + ix0, n, *page, s, tint, opaque);
    }
    return true;
}

void SoftwareCompositor::Triangle(const SDL_Vertex& a, const SDL_Vertex& b, const SDL_Vertex& c, const Target& t,
                                  const Page* page) const {
    // Sorted top to bottom (then left to right), so an edge two triangles share is walked the
    // same way by both and lands on the same pixels.
    const SDL_Vertex* v[3] = {&a, &b, &c};
    auto above = [](const SDL_Vertex* p, const SDL_Vertex* q) {
        return p->position.y < q->position.y || (p->position.y == q->position.y && p->position.x < q->position.x);
    };
    std::sort(v, v + 3, above);
    const double x0 = v[0]->position.x, y0 = v[0]->position.y, x1 = v[1]->position.x, y1 = v[1]->position.y;
    const double x2 = v[2]->position.x, y2 = v[2]->position.y;
    const double det = (x1 - x0) * (y2 - y0) - (x2 - x0) * (y1 - y0);
    // det is twice the signed area. Zero means the corners lie on one line, with nothing to fill,
    // and either case would spoil the divisions below.
    if (det == 0 || !std::isfinite(det)) return;
    // Attributes are planes over the triangle: value at v[0] plus gradients in x and y.
    struct Plane {
        double at0, dx, dy;
    };
    // Solves for the gradients from three corner values. For corners (0,0), (4,0), (0,4) with
    // values 0, 8, 4, det is 16, dx = 8 * 4 / 16 = 2 and dy = 4 * 4 / 16 = 1.
    auto plane = [&](double f0, double f1, double f2) {
        return Plane{f0, ((f1 - f0) * (y2 - y0) - (f2 - f0) * (y1 - y0)) / det,
                     ((f2 - f0) * (x1 - x0) - (f1 - f0) * (x2 - x0)) / det};
    };
    const double pw = page ? page->w : 1, ph = page ? page->h : 1;
    const Plane u = plane(v[0]->tex_coord.x * pw, v[1]->tex_coord.x * pw, v[2]->tex_coord.x * pw);
    const Plane tv = plane(v[0]->tex_coord.y * ph, v[1]->tex_coord.y * ph, v[2]->tex_coord.y * ph);
    const bool flat = SameColour(v[0]->color, v[1]->color) && SameColour(v[0]->color, v[2]->color);
    Plane col[4];
    if (!flat) {
        col[0] = plane(v[0]->color.r, v[1]->color.r, v[2]->color.r);
        col[1] = plane(v[0]->color.g, v[1]->color.g, v[2]->color.g);
        col[2] = plane(v[0]->color.b, v[1]->color.b, v[2]->color.b);
        col[3] = plane(v[0]->color.a, v[1]->color.a, v[2]->color.a);
    }
    const Tint tint = MakeTint(v[0]->color, order_);
    auto edgeX = [](const SDL_Vertex* p, const SDL_Vertex* q, double y) {
        const double py = p->position.y, qy = q->position.y;
        if (qy == py) return static_cast<double>(p->position.x);
        return p->position.x + (q->position.x - p->position.x) * (y - py) / (qy - py);
    };
    const int yStart = std::max(FirstCentre(y0), t.y0), yEnd = std::min(FirstCentre(y2), t.y1);
    for (int y = yStart; y < yEnd; ++y) {
        const double yc = y + 0.5;
        // The edge from v[0] to v[2] spans the full height, while the other side changes edge at
        // the middle corner. Either may be the left one, hence the min and max below.
        const double xa = edgeX(v[0], v[2], yc), xb = yc < y1 ? edgeX(v[0], v[1], yc) : edgeX(v[1], v[2], yc);
        const int ix0 = std::max(FirstCentre(std::min(xa, xb)), t.x0),
                  ix1 = std::min(FirstCentre(std::max(xa, xb)), t.x1);
        if (ix0 >= ix1) continue;
        const int n = ix1 - ix0;
        const double dx = ix0 + 0.5 - x0, dy = yc - y0;
        uint32_t* d = t.pixels + static_cast<ptrdiff_t>(y) * t.pitch + ix0;
        const double uStart = u.at0 + u.dx * dx + u.dy * dy, vStart = tv.at0 + tv.dx * dx + tv.dy * dy;
        if (flat) {
            if (!page) {
                Solid(d, n, Modulate(kWhite, tint));
            } else {
                SpanUv s{ToFix(uStart), ToFix(vStart), ToFix(u.dx), ToFix(tv.dx)};
                TexturedSpan(d, n, *page, s, tint, false);
            }
            continue;
        }
        for (int i = 0; i < n; ++i) {
            const double px = dx + i;
            auto at = [&](const Plane& p) {
                // Rounding can carry a value just past 0 or 255, and a negative one would wrap to
                // a huge number in the cast.
                return static_cast<uint32_t>(std::clamp(std::lround(p.at0 + p.dx * px + p.dy * dy), 0L, 255L));
            };
            const Tint m = MakeTint(at(col[0]), at(col[1]), at(col[2]), at(col[3]), order_);
            Over(d[i], Modulate(Texel(page, u.at0 + u.dx * px + u.dy * dy, tv.at0 + tv.dx * px + tv.dy * dy), m));
        }
    }
}

}  // namespace pk
