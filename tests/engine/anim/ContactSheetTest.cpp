/*
 * Draws the shipped rigs in chosen poses, checks that enough of each checked cell is covered, and
 * saves the cells as PNG contact sheets for a person to look at. RenderCell poses a skeleton and
 * draws it enlarged before shrinking it to cell size, and Paste puts the result on the sheet. Both
 * tests share one art library. The skin test also compares the idle cells in pairs.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "BuildPaths.hpp"
#include "RigPreview.hpp"
#include "engine/anim/skeleton/AnimationState.hpp"
#include "engine/anim/skeleton/RigLoader.hpp"
#include "engine/render/art/Compose.hpp"
#include "engine/render/art/ImageIo.hpp"

namespace pk {
namespace {

namespace fs = std::filesystem;

constexpr int kSuper = 2;    // drawn at twice the size, then filtered down
constexpr float kUnit = 80;  // pixels per rig unit in the sheet
constexpr int kCell = 176;   // pixels per cell in the sheet

struct Pose {
    const char* animation;
    float time;
};

// Loads only the art files whose names start with char_, on first use, and keeps them for later
// cells. Rasterize comes after the last AddFile so that it covers them all.
const ArtLibrary& Art() {
    static ArtLibrary art = [] {
        ArtLibrary lib;
        for (const auto& e : fs::directory_iterator(fs::path(PK_CONTENT_DIR) / "art"))
            if (e.path().extension() == ".json" && e.path().stem().string().rfind("char_", 0) == 0)
                lib.AddFile(e.path().string());
        lib.Rasterize();
        return lib;
    }();
    return art;
}

// One pose of one skin on a transparent cell.
Bitmap RenderCell(const std::shared_ptr<const RigData>& rig, const std::string& skin, Pose pose, Vec2 origin,
                  float unit) {
    Skeleton s(rig);
    // An empty name leaves the skeleton on the skin it starts with, as for the rigs loaded without
    // a skin name.
    if (!skin.empty()) {
        EXPECT_TRUE(s.SetSkin(skin));
    }
    AnimationState state(rig);
    EXPECT_TRUE(state.SetAnimation(0, pose.animation, true));
    // Update moves the animation to the wanted time and Apply then writes that pose into the
    // skeleton, so both must come before Draw.
    state.Update(pose.time);
    state.Apply(s);
    Bitmap cell(kCell * kSuper, kCell * kSuper);
    test::RigPreview preview(Art());
    // Origin and unit grow by the same factor as the bitmap, 352 pixels instead of 176, so the
    // figure keeps its place and proportions after the downscale.
    EXPECT_TRUE(preview.Draw(cell, s, origin * kSuper, unit * kSuper));
    return test::Downscale(cell, kSuper);
}

void Paste(Bitmap& sheet, const Bitmap& cell, int x, int y) {
    Compose(sheet, cell, Affine{1, 0, 0, 1, float(x), float(y)});
}

size_t Covered(const Bitmap& img) {
    size_t n = 0;
    // Starts at the fourth byte of a pixel, its alpha, and steps by four, counting the pixels that
    // are more than half opaque.
    for (size_t i = 3; i < img.pixels.size(); i += 4) n += img.pixels[i] > 128;
    return n;
}

std::string OutputDir() {
    const char* env = std::getenv("PK_CONTACT_SHEET_DIR");
    return env && *env ? env : testing::TempDir();
}

// Every skin in a few poses on one sheet; each skin must cover its cell and differ clearly
// from every other skin in the idle pose.
TEST(ContactSheet, AllSkinsRenderAndDifferFromEachOther) {
    const fs::path rigs = fs::path(PK_CONTENT_DIR) / "rigs";
    auto player = LoadRigFile(rigs / "player.json");
    struct Entry {
        std::shared_ptr<const RigData> rig;
        std::string skin;
    };
    std::vector<Entry> skins;
    // Pads to two digits: skin_00 to skin_09, then skin_10 to skin_18.
    for (int i = 0; i <= 18; ++i) skins.push_back({player, (i < 10 ? "skin_0" : "skin_") + std::to_string(i)});
    for (const char* f : {"player19.json", "player20.json", "player21.json"})
        skins.push_back({LoadRigFile(rigs / f), ""});

    const std::vector<Pose> poses = {{"idle", 0.3f}, {"laugh", 0.4f}, {"hurt", 0.1f}, {"wow", 0.45f}, {"cool", 1.0f}};
    const int perRow = 2, cols = perRow * static_cast<int>(poses.size());
    // Rounds up, so an odd number of skins still gets a row for the last one: 22 skins, two to a
    // row, make 11 rows of 10 cells.
    const int rows = (static_cast<int>(skins.size()) + perRow - 1) / perRow;
    Bitmap sheet(cols * kCell, rows * kCell);
    Clear(sheet, Color(0.83f, 0.9f, 0.96f, 1));
    std::vector<Bitmap> idle;
    for (size_t i = 0; i < skins.size(); ++i) {
        for (size_t p = 0; p < poses.size(); ++p) {
            Bitmap cell = RenderCell(skins[i].rig, skins[i].skin, poses[p], {kCell / 2.0f, kCell * 0.6f}, kUnit);
            // Only the idle pose is kept for comparison, at the same time for each skin, so
            // differences come from the look and not the movement.
            if (p == 0) {
                EXPECT_GT(Covered(cell), size_t(kCell * kCell / 8)) << "skin " << i << " barely drew";
                idle.push_back(cell);
            }
            // Skin 3 in pose 2 lands in column (3 % 2) * 5 + 2 = 7 of row 1.
            int col = static_cast<int>((i % perRow) * poses.size() + p);
            Paste(sheet, cell, col * kCell, static_cast<int>(i / perRow) * kCell);
        }
    }
    // Starting j at i + 1 compares each pair once and no skin with itself.
    for (size_t i = 0; i < idle.size(); ++i)
        for (size_t j = i + 1; j < idle.size(); ++j)
            EXPECT_GT(test::DifferentShare(idle[i], idle[j]), 0.03f) << "skins " << i << " and " << j << " look alike";
    std::string path = OutputDir() + "/pk_skins_contact_sheet.png";
    EXPECT_TRUE(SavePng(sheet, path));
    std::printf("contact sheet: %s\n", path.c_str());
}

// The boss and the shop button in every animation.
TEST(ContactSheet, BossAndShopButtonRender) {
    const fs::path rigs = fs::path(PK_CONTENT_DIR) / "rigs";
    struct Row {
        const char* file;
        std::vector<Pose> poses;
        float unit;
        // A fraction of the cell height: 0.62 puts the boss's origin about 109 pixels down.
        float originY;
    };
    const std::vector<Row> rows = {
        {"boss.json",
         {{"idle", 0.5f},
          {"skill1", 0.4f},
          {"skill2", 0.6f},
          {"skill3", 0.5f},
          {"skill1a", 0.8f},
          {"skill1b", 0.3f},
          {"skill1c", 0.2f}},
         42,
         0.62f},
        {"shop_button.json", {{"shop", 0.3f}, {"shop1", 0.4f}, {"shop2", 0.35f}, {"shop2", 0.8f}}, 70, 0.5f},
    };
    // Seven columns fit the boss's poses, the longest row; a longer one needs a wider sheet.
    Bitmap sheet(7 * kCell, static_cast<int>(rows.size()) * kCell);
    Clear(sheet, Color(0.83f, 0.9f, 0.96f, 1));
    for (size_t r = 0; r < rows.size(); ++r) {
        auto rig = LoadRigFile(rigs / rows[r].file);
        for (size_t p = 0; p < rows[r].poses.size(); ++p) {
            Bitmap cell = RenderCell(rig, "", rows[r].poses[p], {kCell / 2.0f, kCell * rows[r].originY}, rows[r].unit);
            // Here every pose has to cover a tenth of its cell, not just the first one.
            EXPECT_GT(Covered(cell), size_t(kCell * kCell / 10)) << rows[r].file << " " << rows[r].poses[p].animation;
            Paste(sheet, cell, static_cast<int>(p) * kCell, static_cast<int>(r) * kCell);
        }
    }
    std::string path = OutputDir() + "/pk_boss_shop_contact_sheet.png";
    EXPECT_TRUE(SavePng(sheet, path));
    std::printf("contact sheet: %s\n", path.c_str());
}

}  // namespace
}  // namespace pk
