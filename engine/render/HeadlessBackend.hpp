#pragma once
#include "engine/render/FrameBuilder.hpp"
#include "engine/render/RenderBackend.hpp"

namespace pk {

// Draws nothing and touches no SDL video; counts frames and items. Its output has a size (1920 x
// 1080 unless given: --size), which sets the canvas shape as a window's would. With
// countBatches it also builds each frame's geometry for that output and counts the draw calls
// and texture switches a real backend would make (benchmarks), at the cost of that CPU work.
class HeadlessBackend : public RenderBackend {
public:
    // Also points SDL at its dummy video driver, so nothing started later can open a window.
    explicit HeadlessBackend(bool countBatches = false, int width = 1920, int height = 1080);
    const char* Name() const override { return "headless"; }
    void SetResources(std::shared_ptr<const SpriteAtlas> atlas, GlyphCache* glyphs) override;
    void Draw(const RenderFrame& frame, FrameStats& stats) override;
    long framesDrawn() const { return frames_; }
    void WindowSize(int& w, int& h) const override {
        w = width_;
        h = height_;
    }

private:
    bool countBatches_;
    int width_, height_;
    long frames_ = 0;
    GlyphCache* glyphs_ = nullptr;
    FrameBuilder builder_;
    FrameGeometry geometry_;
};

}  // namespace pk
