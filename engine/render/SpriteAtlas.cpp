/*
 * Packs sprite images into texture pages and records where each one landed. Pack checks the input,
 * adds a generated round dot, sorts everything tallest first and gives each image a padded
 * rectangle on a shelf of some page. It then allocates the pages, works out texture coordinates,
 * and lets several threads copy texels, bleed colour into transparent edges and fill the padding.
 * Placement has to finish before any copying, because the threads rely on rectangles and arrays
 * that no longer change. The id lookup table is built last, once the threads have joined.
 */
#include "engine/render/SpriteAtlas.hpp"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstring>
#include <stdexcept>
#include <thread>

#include "engine/core/Cores.hpp"

namespace pk {
namespace {

// Side of the white square in texels. Its padding is white too, so with kPadding at 2 it takes up
// 8 x 8 texels of a page.
constexpr int kWhitePatch = 4;

// A horizontal strip of a page, filled left to right. The height is fixed by the first rectangle
// placed in it, and x is the next free column.
struct Shelf {
    int y = 0, h = 0, x = 0;
};
struct PageSpace {
    int width = 0, height = 0;
    std::vector<Shelf> shelves;
    // Shelves are stacked without gaps, so this is both the height taken so far and the y of the
    // next shelf.
    int usedHeight = 0;
    bool single = false;  // an oversized sprite's own page
};

// Puts a w x h rectangle, padding included, on the first shelf with room, or opens a new shelf
// below the others. A 36-high rectangle may join a 68-high shelf, leaving 32 rows under it unused;
// sorting by height keeps such waste small. On false the outputs are not written.
bool TryPlace(PageSpace& p, int w, int h, int& outX, int& outY) {
    // The width has to be tested here, since opening a new shelf further down checks only the
    // height.
    if (p.single || w > p.width) return false;
    for (Shelf& s : p.shelves) {
        if (h <= s.h && s.x + w <= p.width) {
            outX = s.x;
            outY = s.y;
            s.x += w;
            return true;
        }
    }
    if (p.usedHeight + h > p.height) return false;
    p.shelves.push_back({p.usedHeight, h, w});
    outX = 0;
    outY = p.usedHeight;
    p.usedHeight += h;
    return true;
}

// Builds a white square whose alpha falls from the centre to zero at the rim. For size 64 the
// centre lies at 31.5, so the four middle texels have d of about 0.022 and round to alpha 255,
// while the corners have d above 1 and clamp to 0.
std::vector<uint8_t> MakeSoftDot(int size) {
    std::vector<uint8_t> px(static_cast<size_t>(size * size * 4));
    float c = (size - 1) * 0.5f;
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            float d = std::sqrt((x - c) * (x - c) + (y - c) * (y - c)) / (size * 0.5f);
            float a = std::clamp(1.0f - d, 0.0f, 1.0f);
            a = a * a * (3 - 2 * a);  // smooth falloff
            uint8_t* p = &px[static_cast<size_t>((y * size + x) * 4)];
            p[0] = p[1] = p[2] = 255;
            p[3] = static_cast<uint8_t>(std::lround(a * 255));
        }
    return px;
}

// Transparent texels next to visible ones take their average colour (alpha stays 0). Visible
// texels are never written, so the neighbours can be read in place; a row mask of "visible
// here or beside" lets the many transparent texels far from any edge be passed at once.
void BleedEdges(uint8_t* page, int pitch, int x0, int y0, int w, int h, std::vector<uint8_t>& near) {
    auto at = [&](int x, int y) { return page + (y0 + y) * pitch + (x0 + x) * 4; };
    // The mask spreads sideways only; the second pass looks at the rows above and below, which
    // together covers the 3 x 3 neighbourhood.
    near.assign(static_cast<size_t>(w) * static_cast<size_t>(h), 0);
    for (int y = 0; y < h; ++y) {
        uint8_t* row = &near[static_cast<size_t>(y) * static_cast<size_t>(w)];
        const uint8_t* px = at(0, y);
        for (int x = 0; x < w; ++x)
            if (px[x * 4 + 3] != 0) {
                row[x] = 1;
                if (x > 0) row[x - 1] = 1;
                if (x + 1 < w) row[x + 1] = 1;
            }
    }
    for (int y = 0; y < h; ++y) {
        const uint8_t* above = y > 0 ? &near[static_cast<size_t>(y - 1) * static_cast<size_t>(w)] : nullptr;
        const uint8_t* here = &near[static_cast<size_t>(y) * static_cast<size_t>(w)];
        const uint8_t* below = y + 1 < h ? &near[static_cast<size_t>(y + 1) * static_cast<size_t>(w)] : nullptr;
        for (int x = 0; x < w; ++x) {
            if (!here[x] && !(above && above[x]) && !(below && below[x])) continue;
            uint8_t* d = at(x, y);
            if (d[3] != 0) continue;
            int r = 0, g = 0, b = 0, n = 0;
            for (int dy = -1; dy <= 1; ++dy)
                for (int dx = -1; dx <= 1; ++dx) {
                    int nx = x + dx, ny = y + dy;
                    // Neighbours outside the image are ignored: they belong to padding or to
                    // another sprite, which a different thread may be writing.
                    if (nx < 0 || ny < 0 || nx >= w || ny >= h) continue;
                    const uint8_t* q = at(nx, ny);
                    if (q[3] == 0) continue;
                    r += q[0];
                    g += q[1];
                    b += q[2];
                    ++n;
                }
            if (n == 0) continue;
            d[0] = static_cast<uint8_t>(r / n);
            d[1] = static_cast<uint8_t>(g / n);
            d[2] = static_cast<uint8_t>(b / n);
        }
    }
}

// Copies the image at (x0+pad, y0+pad) and repeats its edge texels into the padding ring.
void Blit(AtlasPage& page, const SpriteImageView& img, int x0, int y0, int pad, std::vector<uint8_t>& scratch) {
    int pitch = page.width * 4;
    uint8_t* base = page.rgba.data();
    const int iw = img.width, ih = img.height;
    for (int y = 0; y < ih; ++y)
        std::memcpy(base + (y0 + pad + y) * pitch + (x0 + pad) * 4, img.rgba + static_cast<size_t>(y * iw * 4),
                    static_cast<size_t>(iw * 4));
    // Bleeding comes before the padding is filled, so the ring repeats the corrected colours of
    // transparent edge texels.
    BleedEdges(base, pitch, x0 + pad, y0 + pad, iw, ih, scratch);
    for (int y = 0; y < ih + 2 * pad; ++y) {
        // Clamping maps the rows above the image to its first row and those below to its last.
        // With pad 2 and ih 10, y = 0 reads image row 0 and y = 13 reads row 9.
        const uint8_t* src = base + (std::clamp(y - pad, 0, ih - 1) + y0 + pad) * pitch + (x0 + pad) * 4;
        uint8_t* dst = base + (y0 + y) * pitch + x0 * 4;
        for (int x = 0; x < pad; ++x) {
            std::memcpy(dst + x * 4, src, 4);
            std::memcpy(dst + (pad + iw + x) * 4, src + (iw - 1) * 4, 4);
        }
        // Only the padding rows need the middle part copied; for image rows it is already in place
        // and src would be the same memory as dst.
        if (y < pad || y >= pad + ih) std::memcpy(dst + pad * 4, src, static_cast<size_t>(iw * 4));
    }
}

}  // namespace

// The views are copied but not what they point to, so names and pixels must stay alive until this
// returns. Throws std::invalid_argument for an empty name, missing pixels or a repeated name.
std::shared_ptr<SpriteAtlas> SpriteAtlas::Pack(const std::vector<SpriteImageView>& input, int pageSize) {
    auto atlas = std::make_shared<SpriteAtlas>();
    std::vector<uint8_t> dotPixels = MakeSoftDot(64);
    std::vector<SpriteImageView> all;
    all.reserve(input.size() + 1);
    for (const SpriteImageView& s : input) {
        if (s.name.empty()) throw std::invalid_argument("a sprite without a name");
        if (s.width <= 0 || s.height <= 0 || !s.rgba)
            throw std::invalid_argument("sprite \"" + std::string(s.name) + "\" has no pixels");
        all.push_back(s);
    }
    SpriteImageView dot;
    dot.name = kSoftDot;
    dot.width = dot.height = 64;
    dot.rgba = dotPixels.data();
    all.push_back(dot);
    // Tallest first packs shelves tightly; the name makes the layout the same on every run.
    std::vector<size_t> order(all.size());
    for (size_t i = 0; i < order.size(); ++i) order[i] = i;
    std::sort(order.begin(), order.end(), [&](size_t a, size_t b) {
        if (all[a].height != all[b].height) return all[a].height > all[b].height;
        if (all[a].width != all[b].width) return all[a].width > all[b].width;
        return all[a].name < all[b].name;
    });

    std::vector<PageSpace> spaces;
    struct Placement {
        size_t sprite;
        int page, x, y;
    };
    std::vector<Placement> placed;
    const int pad = kPadding;
    auto newPage = [&](int w, int h, bool single) {
        PageSpace p;
        p.width = w;
        p.height = h;
        p.single = single;
        // The white patch claims the first shelf of a shared page, which puts it at (0, 0).
        if (!single) {
            int px, py;
            TryPlace(p, kWhitePatch + 2 * pad, kWhitePatch + 2 * pad, px, py);
        }
        spaces.push_back(p);
        return static_cast<int>(spaces.size()) - 1;
    };
    for (size_t i : order) {
        int w = all[i].width + 2 * pad, h = all[i].height + 2 * pad;
        // The test includes padding, so at a page size of 2048 an image 2045 wide already gets its
        // own page. A 3000 x 100 image makes a page of 3004 x 112: 8 rows for the white patch,
        // then the padded image from y = 8.
        if (w > pageSize || h > pageSize) {
            int p = newPage(w, h + kWhitePatch + 2 * pad, true);
            // Marks the page as full so that the trimming below keeps its whole height.
            spaces[p].usedHeight = spaces[p].height;
            placed.push_back({i, p, 0, kWhitePatch + 2 * pad});
            continue;
        }
        bool done = false;
        for (size_t p = 0; p < spaces.size() && !done; ++p) {
            int x, y;
            if (TryPlace(spaces[p], w, h, x, y)) {
                placed.push_back({i, static_cast<int>(p), x, y});
                done = true;
            }
        }
        if (!done) {
            int p = newPage(pageSize, pageSize, false);
            int x, y;
            TryPlace(spaces[p], w, h, x, y);
            placed.push_back({i, p, x, y});
        }
    }

    for (const PageSpace& s : spaces) {
        AtlasPage page;
        page.width = s.width;
        // Rounds up to a multiple of 4 without passing the planned height: 70 used rows become 72.
        // Texture coordinates must be divided by this trimmed height, so pages are made before
        // sprites.
        page.height = std::min(s.height, (s.usedHeight + 3) / 4 * 4);  // trim what no sprite uses
        page.rgba.assign(static_cast<size_t>(page.width * page.height * 4), 0);
        // The white patch sits at the top-left of every page, inside its own padding.
        for (int y = 0; y < kWhitePatch + 2 * pad; ++y)
            for (int x = 0; x < kWhitePatch + 2 * pad; ++x)
                std::memset(&page.rgba[static_cast<size_t>((y * page.width + x) * 4)], 255, 4);
        float c = pad + kWhitePatch * 0.5f;
        page.whiteUv = {c / page.width, c / page.height};
        atlas->pages_.push_back(std::move(page));
    }
    SpriteId maxId = 0;
    for (const Placement& pl : placed) {
        const SpriteImageView& img = all[pl.sprite];
        const AtlasPage& page = atlas->pages_[static_cast<size_t>(pl.page)];
        AtlasSprite s;
        // Names are interned here, before the threads start. Sprites are appended in the order of
        // placed, so index i means the same sprite in both arrays.
        s.id = SpriteNames::Intern(img.name);
        s.page = pl.page;
        s.x = pl.x + pad;
        s.y = pl.y + pad;
        s.width = img.width;
        s.height = img.height;
        s.pivot = img.pivot;
        s.sliceL = img.sliceL;
        s.sliceT = img.sliceT;
        s.sliceR = img.sliceR;
        s.sliceB = img.sliceB;
        s.u0 = static_cast<float>(s.x) / page.width;
        s.v0 = static_cast<float>(s.y) / page.height;
        s.u1 = static_cast<float>(s.x + s.width) / page.width;
        s.v1 = static_cast<float>(s.y + s.height) / page.height;
        maxId = std::max(maxId, s.id);
        atlas->sprites_.push_back(s);
    }
    // The texels: every sprite fills its own padded rectangle, so the sprites (largest first,
    // as placed) are shared out among threads; the pages come out the same on any count.
    std::atomic<size_t> next{0};
    auto work = [&] {
        std::vector<uint8_t> scratch;
        // The atomic counter hands each index to one thread, which writes only that sprite's
        // rectangle and its opaque flag.
        for (size_t i = next++; i < placed.size(); i = next++) {
            const Placement& pl = placed[i];
            const SpriteImageView& img = all[pl.sprite];
            Blit(atlas->pages_[static_cast<size_t>(pl.page)], img, pl.x, pl.y, pad, scratch);
            bool opaque = true;
            for (size_t a = 3, n = static_cast<size_t>(img.width) * static_cast<size_t>(img.height) * 4;
                 a < n && opaque; a += 4)
                opaque = img.rgba[a] == 255;
            atlas->sprites_[i].opaque = opaque;
        }
    };
    int threads = WorkerThreads();
    threads = std::max(1, std::min<int>(threads, static_cast<int>(placed.size())));
    std::vector<std::thread> pool;
    // Starts at 1 because the calling thread does a share of the work itself.
    for (int t = 1; t < threads; ++t) pool.emplace_back(work);
    work();
    for (std::thread& t : pool) t.join();
    // Ids without a sprite in this atlas keep -1, which Find turns into null.
    atlas->index_.assign(maxId + 1, -1);
    for (size_t i = 0; i < atlas->sprites_.size(); ++i) {
        int32_t& slot = atlas->index_[atlas->sprites_[i].id];
        // A slot already filled means two images share a name. Throwing waits until after the
        // joins, as destroying a joinable std::thread ends the program.
        if (slot >= 0)
            throw std::invalid_argument("sprite \"" + SpriteNames::Name(atlas->sprites_[i].id) + "\" given twice");
        slot = static_cast<int32_t>(i);
    }
    atlas->softDot_ = SpriteNames::Find(kSoftDot);
    return atlas;
}

}  // namespace pk
