// What the end page shows: number texts, the coin count, the character's skin and the shop
// button's animation.
#include "engine/ui/Label.hpp"
#include "game/meta/NumberText.hpp"
#include "game/meta/TextData1.hpp"
#include "tests/game/panels/EndPanelFixture.hpp"

namespace pk::test {
namespace {

struct EndPanelDisplay : EndPanelFixture {
    // The end page's coin counter (found once the page is open).
    TextData1* Counter() const {
        GameObject* go = Obj("HUD/CompletedPage/Counter");
        return go ? go->GetComponent<TextData1>() : nullptr;
    }
};

// The texts are built by static functions, so this table runs without an engine, a scene or a
// store.
TEST(EndPanelNumbers, LivesAndCompactCoins) {
    struct Lives {
        int stored;
        const char* shown;
    };
    // The shown figure is one more than the stored one, so 0 reads "1" and 98 reads "99". From 99
    // on the sum would need three digits, and the text stays at "99+".
    for (Lives c : {Lives{0, "1"}, Lives{98, "99"}, Lives{99, "99+"}, Lives{5000, "99+"}})
        EXPECT_EQ(NumberText::Lives(c.stored), c.shown) << c.stored;
    struct Coins {
        float value;
        const char* shown;
    };
    // Below a million in size the digits are written out, so 999999 is not shortened. Millions
    // keep up to two decimals and billions up to three, without trailing zeros: 1234567 gives
    // 1.23M and 1235000 gives 1.24M, with the minus sign mirrored. As a float 1234500000 is really
    // 1234499968, just under the half, and must still read 1.235B.
    for (Coins c : {Coins{0, "0"}, Coins{1000, "1000"}, Coins{999999, "999999"}, Coins{1000000, "1M"},
                    Coins{1250000, "1.25M"}, Coins{1500000, "1.5M"}, Coins{2000000, "2M"}, Coins{1234567, "1.23M"},
                    Coins{1235000, "1.24M"}, Coins{-1235000, "-1.24M"}, Coins{3000000000.0f, "3B"},
                    Coins{1234500000.0f, "1.235B"}, Coins{-999999, "-999999"}})
        EXPECT_EQ(NumberText::Compact(c.value), c.shown) << c.value;
}

TEST_F(EndPanelDisplay, CountUpRisesInWholeNumbersThenShowsTheStoredValue) {
    GameData::SetCoin(1000);
    // A score of 0 adds nothing, so the label starts from the 1000 stored beforehand.
    End(0);
    Frames(1);
    auto* counter = Counter();
    ASSERT_NE(counter, nullptr);
    auto* label = counter->GetComponent<Label>();
    EXPECT_EQ(label->text, "1000");
    GameData::SetCoin(2000);
    counter->CountTo(2000);
    std::vector<int> seen;
    // The limit of 240 frames, four seconds, turns a count that never ends into a failed check
    // instead of a hanging test.
    for (int i = 0; i < 240 && counter->effect; ++i) {
        Frames(1);
        int v = std::stoi(label->text);
        // Frames that leave the number unchanged are folded together, so the size checked below is
        // the number of visible steps. More than twenty of them shows a gradual rise, not a jump
        // from 1000 to 2000.
        if (seen.empty() || seen.back() != v) seen.push_back(v);
    }
    EXPECT_FALSE(counter->effect) << "the count ends";
    ASSERT_GT(seen.size(), 20u);
    EXPECT_TRUE(std::is_sorted(seen.begin(), seen.end()));
    EXPECT_EQ(seen.back(), 2000);
    EXPECT_EQ(counter->lastCoins, 2000);
}

TEST_F(EndPanelDisplay, CountToTheShownValueEndsAndABigTargetShowsTheCompactFormAtOnce) {
    GameData::SetCoin(500);
    End(0);
    Frames(1);
    auto* counter = Counter();
    ASSERT_NE(counter, nullptr);
    auto* label = counter->GetComponent<Label>();
    int updates = 0;
    // The listener writes to a local by reference. It is declared after that local, so the token
    // is destroyed first.
    auto listening = GameTool::EventDispatcher::RegisterListener(EventID::UpdateData,
                                                                 [&](Component*, const EventParam&) { ++updates; });
    // The event carries the total to count up to, not the amount added. Here 500 is already on the
    // label, so the distance to cover is zero and the count still has to finish and announce
    // itself once.
    PostEvent(nullptr, EventID::AddCoins, 500.0f);
    Seconds(1.5f);
    EXPECT_FALSE(counter->effect) << "a zero step must not count for ever";
    EXPECT_EQ(label->text, "500");
    EXPECT_EQ(updates, 1);

    GameData::SetCoin(1200000);
    PostEvent(nullptr, EventID::AddCoins, 1200000.0f);
    // No frame runs between the post and this check, so the label has to change inside the event
    // call itself.
    EXPECT_EQ(label->text, "1.2M");
    EXPECT_FALSE(counter->effect);
}

TEST_F(EndPanelDisplay, TrialSkinEndsOnTheEndPageWonOrLost) {
    for (bool won : {true, false}) {
        // The first pass puts the selection back to 3, so the lost case needs a cleared store and
        // a new page before it can wear skin 12 again.
        Restart();
        GameData::SetSelectedSkin(12);     // worn on trial
        GameData::SetLastSelectedSkin(3);  // the skin it replaced
        End(100, won);
        Frames(2);
        EXPECT_EQ(GameData::SelectedSkin(), 3) << won;
        // 100 is the stored mark for no trial pending. Without it a later end page would take 3
        // for a skin still to be restored.
        EXPECT_EQ(GameData::LastSelectedSkin(), 100) << won;
        EXPECT_EQ(panel->skeletonAnimation->skin, "skin_12") << "the page shows what was worn";
    }
}

TEST_F(EndPanelDisplay, SeparateRigsShowSkinsNineteenToTwentyOne) {
    GameData::SetSelectedSkin(19);
    End(100);
    Frames(1);
    // Skin 19 is drawn by the second rig, and the first must be switched off, or two characters
    // would stand on the page.
    EXPECT_EQ(panel->skeletonAnimation.Get(), panel->skeleton[1].Get());
    EXPECT_TRUE(panel->skeleton[1]->gameObject()->activeSelf());
    EXPECT_FALSE(panel->skeleton[0]->gameObject()->activeSelf());
    EXPECT_EQ(GameData::LastSelectedSkin(), 100);
    EXPECT_EQ(GameData::SelectedSkin(), 19) << "no trial pending: the selection stays";
    // A trial started from the page re-dresses the character half a second later.
    GameData::SetSelectedSkin(7);
    PostEvent(nullptr, EventID::TrialSkin);
    // 24 frames are short of the half second and the next 12 take it to 36, past the 30 at which
    // the rig changes.
    Seconds(0.4f);
    EXPECT_EQ(panel->skeletonAnimation.Get(), panel->skeleton[1].Get());
    Seconds(0.2f);
    EXPECT_EQ(panel->skeletonAnimation.Get(), panel->skeleton[0].Get());
    EXPECT_FALSE(panel->skeleton[1]->gameObject()->activeSelf());
    EXPECT_EQ(panel->skeleton[0]->skin, "skin_07");
}

TEST_F(EndPanelDisplay, ReactionsAfterASmallWinAndTheirLoop) {
    struct Case {
        int lives, coins;
        const char* reaction;
    };
    // Few lives outrank plenty of coins: with 5000 coins, three lives give "skinbuy" but one life
    // gives "getads2". The check comes one frame after opening, before the payout of 1000 could
    // alter the coins the choice is based on.
    for (Case c : {Case{3, 0, "laugh"}, Case{3, 5000, "skinbuy"}, Case{1, 5000, "getads2"}}) {
        Restart();
        GameData::SetLives(c.lives);
        GameData::SetCoin(c.coins);
        End(1000);
        Frames(1);
        EXPECT_EQ(panel->currenAnim, c.reaction) << c.lives << " " << c.coins;
    }
    // The reaction ends: idle for four seconds, then one of the victory animations.
    float length = panel->skeletonAnimation->AnimationDuration("getads2");
    // The page left by the last case is still open, so the length measured is that of the reaction
    // now playing. The extra 0.1 s carries it past the end, and also pushes the four seconds below
    // past the idle time.
    Seconds(length + 0.1f);
    EXPECT_EQ(panel->currenAnim, "idle");
    Seconds(4);
    const auto& vic = panel->animNamesVic;
    EXPECT_NE(std::find(vic.begin(), vic.end(), panel->currenAnim), vic.end()) << panel->currenAnim;
}

TEST_F(EndPanelDisplay, ShopButtonAnimationFollowsCoinsSkinsAndLevel) {
    // want: the loop for each of the two random picks.
    struct Case {
        int coins, level;
        bool allUnlocked;
        const char* want[2];
    };
    // Either coins in hand or a level up to 5 gives "shop2" for both picks. With no coins at level
    // 6 the pick decides between the two other loops. Once the skins are all unlocked there is
    // nothing to sell, and even 900000000 coins give no animation.
    for (const Case& c : {Case{5000, 3, false, {"shop2", "shop2"}}, Case{0, 5, false, {"shop2", "shop2"}},
                          Case{0, 6, false, {"shop", "shop1"}}, Case{900000000, 6, true, {"", ""}}}) {
        // Coins, level and unlocked skins live in the store, so it is emptied to keep one case
        // from leaking into the next.
        store.DeleteAll();
        GameData::SetCoin(c.coins);
        GameData::SetCurrentLevel(c.level);
        if (c.allUnlocked)
            for (int i = 0; i < 22; ++i) GameData::UnlockSkin(i);
        EXPECT_EQ(VictoryPanel::ShopAnimation(false), c.want[0]) << c.coins << " " << c.level;
        EXPECT_EQ(VictoryPanel::ShopAnimation(true), c.want[1]) << c.coins << " " << c.level;
    }
}

}  // namespace
}  // namespace pk::test
