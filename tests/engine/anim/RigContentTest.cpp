/*
 * Checks the rig files in the content folder against what is expected of them by name. A table
 * pairs each rig file with its animations, and two of the tests walk that table while the third
 * goes through the skins of the player rig. Sprite names are looked up in an art library that is
 * built on first use. Nothing is rendered: the tests look at names, draw lists and transforms
 * only.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "BuildPaths.hpp"
#include "engine/anim/skeleton/AnimationState.hpp"
#include "engine/anim/skeleton/RigLoader.hpp"
#include "engine/render/art/ArtLibrary.hpp"

namespace pk {
namespace {

namespace fs = std::filesystem;

const fs::path kContent = PK_CONTENT_DIR;

const std::vector<std::string> kCharacterAnimations = {"idle",   "hurt",    "laugh",   "like",    "sad",     "wow",
                                                       "blink",  "cool",    "cool2",   "getads1", "getads2", "you",
                                                       "revive", "skinbuy", "saitama", "run",     "jump",    "fall"};

struct RigFile {
    std::string file;
    std::vector<std::string> animations;
};

std::vector<RigFile> RequiredRigs() {
    return {{"player.json", kCharacterAnimations},
            {"player19.json", kCharacterAnimations},
            {"player20.json", kCharacterAnimations},
            {"player21.json", kCharacterAnimations},
            {"boss.json", {"idle", "skill1", "skill2", "skill1a", "skill1b", "skill1c", "skill3"}},
            {"shop_button.json", {"shop", "shop1", "shop2"}},
            {"enemy.json", {"roll", "chase", "walk", "armed", "hit", "squash"}}};
}

// Recipes of every character art file, parsed (not drawn) so that a broken one fails here too.
const ArtLibrary& CharacterArt() {
    // Built on the first call and kept for the rest of the run, so the recipes are parsed once
    // however many sprites are looked up.
    static ArtLibrary art = [] {
        ArtLibrary lib;
        for (const auto& e : fs::directory_iterator(kContent / "art"))
            if (e.path().extension() == ".json" && e.path().stem().string().rfind("char_", 0) == 0)
                lib.AddFile(e.path().string());
        return lib;
    }();
    return art;
}

TEST(RigContent, EveryRigHasItsAnimationsAndDrawsOnlyKnownSprites) {
    for (const RigFile& required : RequiredRigs()) {
        SCOPED_TRACE(required.file);
        std::shared_ptr<const RigData> rig;
        // A failed ASSERT leaves the whole test, so a rig that does not load also stops the check
        // of the rigs after it, and rig is not dereferenced while null.
        ASSERT_NO_THROW(rig = LoadRigFile(kContent / "rigs" / required.file));
        // FindAnimation gives an index, and a negative one means the name is missing.
        for (const std::string& name : required.animations) EXPECT_GE(rig->FindAnimation(name), 0) << name;
        for (const std::string& sprite : rig->sprites)
            EXPECT_NE(CharacterArt().FindRecipe(sprite), nullptr) << "no recipe for " << sprite;
    }
}

TEST(RigContent, PlayerSkinsAreAllThereAndLookDifferent) {
    auto rig = LoadRigFile(kContent / "rigs" / "player.json");
    std::set<std::vector<std::string>> looks;
    for (int i = 0; i <= 18; ++i) {
        // Pads to two digits: 7 gives skin_07 and 12 gives skin_12.
        std::string name = (i < 10 ? "skin_0" : "skin_") + std::to_string(i);
        Skeleton s(rig);
        ASSERT_TRUE(s.SetSkin(name));
        s.SetSlotsToSetupPose();
        s.UpdateWorldTransform();
        std::vector<std::string> look;
        // A look is the ordered list of sprite and tint, so two skins that share sprites but
        // differ in colour count as different. Positions are left out.
        for (const SkeletonDrawItem& d : s.BuildDrawList())
            look.push_back(std::string(d.sprite) + "@" + std::to_string(d.color.ToRGBA8()));
        EXPECT_GE(look.size(), 12u) << name;  // body, feet, face, hands at least
        looks.insert(look);
    }
    // The set drops equal looks, so it holds 19 entries only if no two of skins 0 to 18 match.
    EXPECT_EQ(looks.size(), 19u);
}

// Every animation of every rig poses finite transforms from start to end.
TEST(RigContent, AnimationsStayFinite) {
    for (const RigFile& required : RequiredRigs()) {
        auto rig = LoadRigFile(kContent / "rigs" / required.file);
        for (const Animation& anim : rig->animations) {
            Skeleton s(rig);
            AnimationState state(rig);
            state.SetAnimation(0, anim.name, false);
            for (int step = 0; step <= 20; ++step) {
                // The 21 steps add up to slightly more than the duration, so the last pose lies
                // past the end: a 1 s animation is advanced by 21 * 0.0501 = 1.0521 s. The small
                // extra also keeps time moving if a duration is zero.
                state.Update(anim.duration / 20 + 1e-4f);
                state.Apply(s);
                s.UpdateWorldTransform();
                for (const SkeletonDrawItem& d : s.BuildDrawList()) {
                    const Affine& m = d.transform;
                    // One NaN or infinity among the six values makes the sum non-finite, so a
                    // single test covers them all.
                    ASSERT_TRUE(std::isfinite(m.a + m.b + m.c + m.d + m.tx + m.ty))
                        << required.file << " " << anim.name;
                    ASSERT_LT(std::fabs(m.tx) + std::fabs(m.ty), 10.0f) << required.file << " " << anim.name;
                }
            }
        }
    }
}

}  // namespace
}  // namespace pk
