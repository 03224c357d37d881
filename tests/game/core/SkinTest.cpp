/*
 * Checks how a stored number turns into a skin, and that the full list of skins agrees with the
 * price table. Numbers outside 0 to 21 become skin 0.
 */
#include <gtest/gtest.h>

#include <climits>

#include "game/core/GameConfig.hpp"
#include "game/core/Skin.hpp"

using namespace pk;

TEST(Skin, IndexRulesAndWhatABadStoredIndexBecomes) {
    struct Case {
        int stored;
        int index;
        bool rigSkin;
        const char* rigName;
        int separateRig;
    } cases[] = {
        {0, 0, true, "skin_00", 0},       {7, 7, true, "skin_07", 0},  {18, 18, true, "skin_18", 0},
        {19, 19, false, "", 1},           {20, 20, false, "", 2},      {21, 21, false, "", 3},
        {22, 0, true, "skin_00", 0},      {-1, 0, true, "skin_00", 0}, {100, 0, true, "skin_00", 0},
        {INT_MIN, 0, true, "skin_00", 0},
    };
    for (const Case& c : cases) {
        const Skin s(c.stored);
        // Valid means the number survives unchanged: 21 stays 21, while 22 becomes 0 and so is
        // invalid.
        EXPECT_EQ(Skin::IsValid(c.stored), c.stored == c.index) << c.stored;
        EXPECT_EQ(s.index(), c.index) << c.stored;
        EXPECT_EQ(s.IsRigSkin(), c.rigSkin) << c.stored;
        EXPECT_EQ(s.kind(), c.rigSkin ? Skin::Kind::RigSkin : Skin::Kind::SeparateRig) << c.stored;
        EXPECT_EQ(s.RigName(), c.rigName) << c.stored;
        // Indexes 19, 20 and 21 give rigs 1, 2 and 3; the rig skins all report 0.
        EXPECT_EQ(s.SeparateRig(), c.separateRig) << c.stored;
    }
}

TEST(Skin, AllIsEveryPricedSkinInOrderAndEachSeparateRigHasOne) {
    EXPECT_EQ(static_cast<size_t>(Skin::Count), GameConfig::skinCost.size());
    int next = 0, rigSkins = 0;
    std::vector<int> rigs;
    for (Skin s : Skin::All()) {
        // Comparing with a running counter catches gaps, repeats and wrong order together, and
        // leaves the total in next.
        EXPECT_EQ(s.index(), next++);
        if (s.IsRigSkin())
            ++rigSkins;
        else
            rigs.push_back(s.SeparateRig());
    }
    EXPECT_EQ(next, Skin::Count);
    EXPECT_EQ(rigSkins, 19);
    EXPECT_EQ(rigs, (std::vector<int>{1, 2, 3}));
    // The added 1 is rig 0, which the 19 rig skins share: 3 + 1 = 4.
    EXPECT_EQ(static_cast<int>(rigs.size()) + 1, Skin::RigCount);
}
