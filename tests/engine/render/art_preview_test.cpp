/*
 * Composes three full-screen pictures from the sprites, saves them as PNG and checks that they are
 * opaque where probed. Stage holds the canvas and turns sprite names and screen positions into
 * draw calls; the level functions are plain lists of such calls. Whatever is drawn later covers
 * what came before, so those lists run from back to front. The pause screen is painted over the
 * jungle picture, which is why the jungle has to be saved first.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "BuildPaths.hpp"
#include "engine/render/art/ArtLibrary.hpp"
#include "engine/render/art/Compose.hpp"
#include "engine/render/art/ImageIo.hpp"

namespace pk {
namespace {

// Mock-ups of a jungle level, a factory level and the pause screen at 1920x1080, drawn from
// the shipped sprites the way the game places them (by pivot, 9-slices stretched), so the
// themes can be judged as a whole. They land in /tmp/pk_art (or PK_ART_SHEET_DIR).
class Stage {
public:
    // Keeps only a reference to the library, which must outlive the stage.
    explicit Stage(const ArtLibrary& lib) : lib_(lib), img_(1920, 1080) {}

    const ArtSprite& Get(const std::string& name) {
        const ArtSprite* s = lib_.Find(name);
        // A misspelt or missing sprite ends the test with its name instead of a null dereference.
        if (!s) throw std::runtime_error("no sprite " + name);
        return *s;
    }
    // (x, y) is where the sprite's pivot lands, in screen pixels (y down).
    void Put(const std::string& name, float x, float y, float scale = 1, float opacity = 1) {
        const ArtSprite& s = Get(name);
        float left = x - s.pivot.x * s.Width() * scale;
        // The pivot is a fraction counted from the bottom, while screen y runs down, hence 1 -
        // pivot.y. A sprite 200 high with its pivot at the bottom (y = 0), put at y = 884, gets
        // top 884 - 200 = 684 and so stands on that line.
        float top = y - (1 - s.pivot.y) * s.Height() * scale;
        Compose(img_, s.image, Affine::TRS({left, top}, 0, {scale, scale}), opacity);
    }
    void Stretch(const std::string& name, float x, float y, float w, float h) {
        // No borders: the whole sprite stretches, sampled clamped so its edges stay solid.
        const int none[4] = {0, 0, 0, 0};
        ComposeSliced(img_, Get(name).image, none, x, y, w, h);
    }
    void Slice(const std::string& name, float x, float y, float w, float h) {
        const ArtSprite& s = Get(name);
        // Uses the sprite's own borders, so its corners keep their shape while the middle
        // stretches.
        ComposeSliced(img_, s.image, s.slice, x, y, w, h);
    }
    // Repeats a sprite along x from x0 with its top at y.
    void Tile(const std::string& name, float x0, float x1, float y) {
        const ArtSprite& s = Get(name);
        // Steps by the full sprite width, which must be above zero for the loop to end. The last
        // copy starts before x1 but may run past it.
        for (float x = x0; x < x1; x += s.Width()) Compose(img_, s.image, Affine::TRS({x, y}, 0, {1, 1}));
    }
    // The live canvas, not a copy: drawing more on the stage changes what this refers to.
    Bitmap& image() { return img_; }

private:
    const ArtLibrary& lib_;
    Bitmap img_;
};

std::string OutDir() {
    // The same variable and fallback folder as the contact sheets, so all pictures end up
    // together.
    const char* env = std::getenv("PK_ART_SHEET_DIR");
    std::string dir = env ? env : "/tmp/pk_art";
    std::filesystem::create_directories(dir);
    return dir;
}

void JungleLevel(Stage& s) {
    // Has to come first, since it covers the whole canvas.
    s.Stretch("jungle/sky", 0, 0, 1920, 1080);
    s.Put("jungle/sun", 1560, 190);
    s.Put("jungle/cloud_0", 420, 170);
    s.Put("jungle/cloud_1", 1150, 120, 0.8f);
    s.Tile("jungle/hills_far", -200, 1920, 520);
    s.Tile("jungle/trees_mid", -300, 1920, 560);
    // Ground columns are 100 apart, at x = 50 to 1050, the first with a left corner on top. The
    // right corner at 1150 closes the bank.
    for (float x = 0; x < 1100; x += 100) {
        s.Put(x == 0 ? "jungle/ground_top_left" : "jungle/ground_top", x + 50, 930);
        s.Put("jungle/ground_body", x + 50, 1030);
    }
    s.Put("jungle/ground_top_right", 1150, 930);
    s.Put("jungle/ground_right", 1150, 1030);
    s.Tile("jungle/water_surface", 1200, 1600, 900);
    // Four columns, at 1250 to 1550, fill the gap between the two banks, two rows deep.
    for (float x = 1200; x < 1600; x += 100) {
        s.Put("jungle/water_body", x + 50, 990);
        s.Put("jungle/water_body", x + 50, 1090);
    }
    s.Put("jungle/ground_top_left", 1650, 930);
    s.Put("jungle/ground_left", 1650, 1030);
    for (float x = 1700; x < 1920; x += 100) {
        s.Put("jungle/ground_top", x + 50, 930);
        s.Put("jungle/ground_body", x + 50, 1030);
    }
    // Things standing on the ground share y = 884, so a change of ground height has to be made in
    // all of these lines.
    s.Put("jungle/tree", 160, 884);
    s.Put("jungle/rock_big", 420, 884);
    s.Put("jungle/bush_big", 640, 884);
    s.Put("jungle/flower_pink", 770, 884);
    s.Put("jungle/flower_yellow", 800, 884);
    s.Put("jungle/grass_tuft", 300, 884);
    s.Put("jungle/spikes", 960, 884);
    s.Put("jungle/crate", 860, 834);
    s.Put("objects/flag_up", 250, 884);
    s.Put("jungle/platform_wood", 700, 640);
    s.Put("jungle/platform_stone", 1400, 700);
    // The remainder wraps the frame number: five coins show frames 0, 1, 2, 3 and 0 again.
    for (int i = 0; i < 5; ++i) s.Put("objects/coin_" + std::to_string(i % 4), 610 + i * 48.0f, 570);
    s.Put("jungle/rope", 1400, 560);
    s.Put("jungle/rope", 1400, 460);
    s.Put("objects/door_open", 1800, 884);
    s.Put("jungle/rock_small", 1700, 884);
    s.Put("jungle/bush_small", 1150, 884);
    // Drawn last so the vines hang in front of everything else.
    s.Tile("jungle/vines_front", -100, 1920, 0);
}

void FactoryLevel(Stage& s) {
    s.Stretch("factory/bg", 0, 0, 1920, 1080);
    // Panels are laid 256 apart in four rows and eight columns, at 0.55 opacity so the background
    // still shows through.
    for (float y = 100; y < 900; y += 256)
        for (float x = 0; x < 1920; x += 256) s.Put("factory/wall_panel", x + 128, y + 128, 1, 0.55f);
    s.Tile("factory/girders_back", 0, 1920, 20);
    s.Tile("factory/pipes_back", -200, 1920, 560);
    for (float x = 0; x < 1920; x += 100) {
        s.Put("factory/floor_top", x + 50, 930);
        s.Put("factory/floor_body", x + 50, 1030);
    }
    s.Put("factory/laser_emitter", 90, 700);
    s.Put("factory/laser_start", 160, 700);
    // Ten pieces, at x = 224 to 800 in steps of 64, continue from the start piece at 160 and lead
    // up to the end piece at 830.
    for (float x = 192; x < 800; x += 64) s.Put("factory/laser_middle", x + 32, 700);
    s.Put("factory/laser_end", 830, 700);
    s.Put("factory/platform_metal", 560, 520);
    s.Put("factory/conveyor_0", 1000, 850);
    s.Put("factory/saw", 1000, 760, 0.8f);
    s.Put("factory/crusher", 1400, 250);
    s.Put("factory/spikes", 1350, 884);
    s.Put("factory/spikes", 1450, 884);
    s.Put("factory/barrel", 300, 884);
    s.Put("factory/crate_metal", 420, 834);
    s.Put("objects/plate_0", 620, 884);
    s.Put("objects/lever_left", 760, 884);
    s.Put("factory/platform_hazard", 1650, 560);
    s.Put("objects/cage", 1650, 522);
    s.Put("objects/door_closed", 1820, 884);
    s.Put("factory/hammer", 200, 40, 0.9f);
    s.Put("objects/bomb", 520, 884);
}

// Expects a stage that already has a picture on it, and does not clear it.
void PauseScreen(Stage& s) {
    s.Stretch("ui/overlay", 0, 0, 1920, 1080);
    s.Slice("ui/panel", 560, 230, 800, 620);
    s.Put("ui/ribbon", 960, 260);
    s.Slice("ui/btn_green", 700, 430, 520, 120);
    s.Slice("ui/btn_orange_pressed", 700, 580, 250, 110);
    s.Slice("ui/btn_blue", 970, 580, 250, 110);
    const char* icons[] = {"home", "restart", "sound_on", "music_off", "video"};
    // Five round buttons, 130 apart, at x = 700 to 1220.
    for (int i = 0; i < 5; ++i) s.Put(std::string("ui/btn_round_") + icons[i], 700 + i * 130.0f, 770, 0.8f);
    s.Slice("ui/hud_pill", 40, 30, 230, 64);
    s.Put("ui/hud_coin", 70, 62, 0.8f);
    s.Put("ui/hud_plus", 240, 62);
    s.Slice("ui/hud_pill", 290, 30, 200, 64);
    s.Put("ui/hud_heart", 322, 62, 0.8f);
    s.Slice("ui/bar_frame", 560, 40, 420, 44);
    // Drawn after the frame from the same left edge; the width sets the level, here 300 of 420 or
    // about 71 percent.
    s.Slice("ui/health_fill", 560, 40, 300, 44);
    s.Slice("ui/bar_frame", 1100, 40, 500, 44);
    s.Slice("ui/progress_fill", 1100, 40, 280, 44);
    const char* dots[] = {"dot_done", "dot_done", "dot_current", "dot_empty", "dot_boss"};
    // The dots go over the progress bar, 105 apart from x = 1140. The third, the current one, is
    // at 1350, just inside the fill, which ends at 1100 + 280 = 1380.
    for (int i = 0; i < 5; ++i) s.Put(std::string("ui/") + dots[i], 1140 + i * 105.0f, 62);
    s.Put("ui/btn_round_pause", 1840, 70, 0.7f);
    s.Put("ui/star", 820, 170);
    // The middle star is larger and sits higher than its neighbours, which gives the row an arch.
    s.Put("ui/star", 960, 140, 1.2f);
    s.Put("ui/star_empty", 1100, 170);
    s.Put("ui/joystick_base", 200, 880);
    s.Put("ui/joystick_knob", 240, 870);
    s.Put("ui/jump_button", 1740, 900);
    s.Put("ui/ring_track", 1700, 400, 0.6f);
    s.Put("ui/ring", 1700, 400, 0.6f);
}

TEST(ArtPreview, LevelsAndPauseScreen) {
    ArtLibrary lib = ArtLibrary::LoadFolder(std::string(PK_CONTENT_DIR) + "/art");
    std::string dir = OutDir();
    Stage jungle(lib);
    JungleLevel(jungle);
    EXPECT_TRUE(SavePng(jungle.image(), dir + "/preview_jungle.png"));
    Stage factory(lib);
    FactoryLevel(factory);
    EXPECT_TRUE(SavePng(factory.image(), dir + "/preview_factory.png"));
    // Reuses the jungle stage, so from here on its image shows the level with the pause screen on
    // top.
    PauseScreen(jungle);
    EXPECT_TRUE(SavePng(jungle.image(), dir + "/preview_pause.png"));
    // The scene is opaque everywhere: the sky and the back walls cover the whole view.
    EXPECT_EQ(jungle.image().At(0, 0)[3], 255);
    // Index 3 is alpha. One pixel is probed in each picture: the first of the jungle, the last of
    // the factory.
    EXPECT_EQ(factory.image().At(1919, 1079)[3], 255);
}

}  // namespace
}  // namespace pk
