#include <gtest/gtest.h>

#include "BuildPaths.hpp"
#include "engine/core/Engine.hpp"
#include "engine/render/ParticleSystem.hpp"
#include "engine/render/RenderSystem.hpp"
#include "engine/render/SurfaceBackend.hpp"
#include "engine/render/art/ArtLibrary.hpp"

using namespace pk;

namespace {
const std::string kData = std::string(PK_TEST_DATA_DIR) + "/render";

bool Near(Rgba8 a, Rgba8 b, int tol = 3) {
    return std::abs(a.r - b.r) <= tol && std::abs(a.g - b.g) <= tol && std::abs(a.b - b.b) <= tol;
}

// Counts pixels of one colour in a canvas rectangle.
int CountColour(const SurfaceBackend& s, int x0, int y0, int x1, int y1, Rgba8 c) {
    int n = 0;
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x) n += Near(s.Pixel(x, y), c) ? 1 : 0;
    return n;
}

// A UI layer submitted the way the canvas does: sliced panel, text, fills, a clipped rect.
void SubmitUi(DrawList& list) {
    DrawItem& panel = list.AddUi();
    panel.sprite = "fixture/panel";
    panel.sliced = true;
    panel.size = {400, 160};
    panel.transform = Affine::TRS({1600, 140}, 0, {1, 1});
    DrawItem& text = list.AddUi();
    text.kind = DrawItem::Kind::Text;
    text.text = "PAUSED";
    text.fontSize = 64;
    text.bold = true;
    text.color = {1, 1, 1, 1};
    text.outline = {0.35f, 0.2f, 0, 1};
    text.outlineWidth = 4;
    text.boxSize = {400, 160};
    text.transform = Affine::TRS({1600, 140}, 0, {1, 1});
    DrawItem& bar = list.AddUi();
    bar.size = {600, 40};
    bar.color = {0.1f, 0.8f, 0.2f, 1};
    bar.fill = FillMethod::Horizontal;
    bar.fillAmount = 0.4f;
    bar.transform = Affine::TRS({400, 60}, 0, {1, 1});
    DrawItem& ring = list.AddUi();
    ring.sprite = "fixture/coin";
    ring.size = {160, 160};
    ring.fill = FillMethod::Radial360;
    ring.fillAmount = 0.7f;
    ring.transform = Affine::TRS({1600, 900}, 0, {1, 1});
    DrawItem& clipped = list.AddUi();
    clipped.size = {300, 300};
    clipped.color = {0.9f, 0.1f, 0.6f, 1};
    clipped.transform = Affine::TRS({300, 900}, 0, {1, 1});
    clipped.clipX = 150, clipped.clipY = 850, clipped.clipW = 200, clipped.clipH = 100;
}
}  // namespace

TEST(Showcase, TextLinesParticlesSlicesFillsAndClipsDraw) {
    Engine e{kData};
    auto backend = std::make_unique<SurfaceBackend>(1920, 1080);
    SurfaceBackend* s = backend.get();
    auto rs = std::make_unique<RenderSystem>(std::move(backend));
    RenderSystem* render = rs.get();
    e.AddSystem(std::move(rs));
    render->LoadArt(ArtLibrary::LoadFolder(kData + "/art"));
    render->AddDrawSource(SubmitUi);
    std::string error;
    ASSERT_TRUE(e.scenes().LoadNow(kData + "/scenes/Showcase.json", &error)) << error;
    for (int i = 0; i < 20; ++i) e.Frame(1.0f / 60);
    ASSERT_TRUE(render->SaveScreenshot(::testing::TempDir() + "/render_showcase.png", &error)) << error;

    const Rgba8 white{255, 255, 255, 255};
    // World text "Score 1234" centred on (-5, 1.5): canvas (460, 390), two lines of 0.6 units.
    EXPECT_GT(CountColour(*s, 300, 320, 620, 460, white), 800);
    EXPECT_EQ(CountColour(*s, 300, 200, 620, 300, white), 0);
    // The rope's colour runs from red to blue: (3, 1) is half way along its three equal legs.
    Rgba8 mid = s->Pixel(1260, 440);
    EXPECT_TRUE(std::abs(mid.r - mid.b) < 60 && mid.r > 80 && mid.g < 40)
        << int(mid.r) << "," << int(mid.g) << "," << int(mid.b);
    // The panel's middle stretches its flat centre; the text sits on it.
    EXPECT_TRUE(Near(s->Pixel(1440, 90), {0xff, 0xd2, 0x3c, 255}));
    EXPECT_GT(CountColour(*s, 1420, 100, 1780, 180, white), 300);
    // 40% of a 600 px bar from its left edge at 100.
    EXPECT_TRUE(Near(s->Pixel(300, 60), {26, 204, 51, 255}));
    EXPECT_FALSE(Near(s->Pixel(400, 60), {26, 204, 51, 255}));
    // The clipped square shows only inside its clip rectangle.
    EXPECT_TRUE(Near(s->Pixel(200, 900), {230, 26, 153, 255}));
    EXPECT_FALSE(Near(s->Pixel(200, 800), {230, 26, 153, 255}));
    EXPECT_FALSE(Near(s->Pixel(400, 900), {230, 26, 153, 255}));
    auto* sparks = e.Find("Sparks")->GetComponent<ParticleSystem>();
    EXPECT_EQ(sparks->particleCount(), 40);
    EXPECT_TRUE(sparks->isVisible());
    const FrameStats& st = render->stats();
    EXPECT_LE(st.drawCalls, 8) << "batching broke up";
    std::printf("showcase: %d world + %d ui items, %d draw calls, %d texture switches, %d triangles\n", st.worldItems,
                st.uiItems, st.drawCalls, st.textureSwitches, st.triangles);
}
