#include <cmath>

#include "LevelFixture.hpp"
#include "engine/render/Camera.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/Label.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/UISystem.hpp"
#include "game/core/PageHooks.hpp"
#include "game/level/CheckPoint.hpp"
#include "game/level/CheckTroncDamePlayer.hpp"
#include "game/level/CoinPickup.hpp"
#include "game/level/CoinPopups.hpp"
#include "game/level/HurtPlayerOnContactTrigger.hpp"

using namespace pk;
using LevelTest = pk::test::LevelFixture;

// The 3 points of full health go as 0.5, 0.5, 1 and 1, so the two halves must add up for the bar
// to reach exactly 0.
TEST_F(LevelTest, ThirdHitKillsAFourthIsIgnoredAndHealthIsFractional) {
    Build();
    Frames(2);
    health->HurtPlayer(0.5f);
    EXPECT_FLOAT_EQ(health->currentHealth, 2.5f);
    health->HurtPlayer(0.5f);
    health->HurtPlayer(1);
    EXPECT_FLOAT_EQ(health->currentHealth, 1.0f);
    health->HurtPlayer(1);
    EXPECT_FLOAT_EQ(health->currentHealth, 0);
    EXPECT_FALSE(health->isPlaying);
    health->HurtPlayer(1);  // ignored
    EXPECT_FLOAT_EQ(health->currentHealth, 0);
    Frames(1);
    EXPECT_FALSE(player->gameObject()->activeSelf());  // the death sequence began
}

TEST_F(LevelTest, DeathWithLivesSpendsOneAndKeepsTheCoins) {
    GameData::SetLives(3);
    Build();
    Frames(2);
    level->AddPoints(2);
    int updates = 0;
    auto listening = GameTool::EventDispatcher::RegisterListener(EventID::UpdateData,
                                                                 [&](Component*, const EventParam&) { ++updates; });
    health->HurtPlayer(5);
    Frames(30);  // 0.5 s: not yet
    EXPECT_EQ(GameData::Lives(), 3);
    Frames(20);
    EXPECT_EQ(GameData::Lives(), 2);
    EXPECT_EQ(LevelManager::coinReward, 200);
    EXPECT_EQ(updates, 1);
    EXPECT_GE(Count("splat"), 1);
    EXPECT_GE(Count("deadSfx"), 1);
}

TEST_F(LevelTest, DeathWithoutLivesOpensTheRevivePage) {
    GameData::SetLives(0);
    Build();
    std::vector<std::string> pages;
    GameTool::PageHooks::Current().shown = [&](const std::string& p) { pages.push_back(p); };
    auto* ui = GameTool::UIManager::Instance();
    GameTool::Page game, rewin;
    game.name = "GamePage";
    game.default_page = true;
    rewin.name = "RewinPage";
    ui->pages = {game, rewin};
    Frames(2);
    health->HurtPlayer(3);
    Frames(60);
    EXPECT_EQ(GameData::Lives(), 0);
    EXPECT_EQ(ui->GetCurrentPage(), "RewinPage");
    GameTool::PageHooks::Current().shown = {};
}

TEST_F(LevelTest, CrushingHurtsOnlyBetweenObjectAndGround) {
    Build();
    Frames(2);
    GameObject* crusher = Box("Crusher", {0, 5}, {2, 1}, "Dangers", "Default", true);
    // Placed by the level (a tween), carried by a body without gravity so it meets the ground.
    auto* rb = crusher->AddComponent<Rigidbody2D>();
    rb->SetGravityScale(0);
    crusher->AddComponent<CheckTroncDamePlayer>();
    // The player touching it in the air: no harm.
    player->transform()->SetPosition({0, 5});
    // Without gravity or speed the player hangs at y 5 inside the crusher, in contact for all
    // three frames yet far from the ground.
    body->SetGravityScale(0);
    body->SetVelocity({0, 0});
    Frames(3);
    EXPECT_FLOAT_EQ(health->currentHealth, 3);
    // Brought down onto the ground with the player under it: 5 points, dead at once.
    crusher->transform()->SetPosition({0, 0.3f});
    // The crusher, 1 high and centred at 0.3, now reaches down to -0.2, below the ground's top at
    // 0, and overlaps the player as well.
    player->transform()->SetPosition({0, 0.6f});
    Frames(3);
    EXPECT_FLOAT_EQ(health->currentHealth, 0);
}

TEST_F(LevelTest, CheckpointsMoveTheRespawnPointInTheOrderTouched) {
    Build({-15, 0.6f});
    GameObject* a = Box("CheckA", {-10, 1}, {1, 2}, "Untagged", "Trigger", true);
    a->AddComponent<CheckPoint>();
    GameObject* b = Box("CheckB", {-5, 1}, {1, 2}, "Untagged", "Trigger", true);
    b->AddComponent<CheckPoint>();
    Frames(2);
    EXPECT_EQ(LevelManager::currentPos, Vec2(-15, 0.6f));  // the fresh start's point
    player->transform()->SetPosition({-5, 0.6f});
    Frames(3);
    EXPECT_EQ(LevelManager::currentPos, Vec2(-5, 1));
    EXPECT_EQ(Count("checkPoint"), 1);
    player->transform()->SetPosition({-8, 0.6f});
    Frames(3);
    player->transform()->SetPosition({-5, 0.6f});  // the same one again: no sound
    Frames(3);
    EXPECT_EQ(Count("checkPoint"), 1);
    Frames(15);                                     // past the sound's 0.2 s window
    player->transform()->SetPosition({-10, 0.6f});  // walking back makes A the point again
    Frames(3);
    EXPECT_EQ(LevelManager::currentPos, Vec2(-10, 1));
    EXPECT_EQ(Count("checkPoint"), 2);
}

TEST_F(LevelTest, CoinsCountOncePerAttemptAndSurviveARespawn) {
    GameData::SetLives(2);
    Build();
    GameObject* coin = Box("Coin", {-8, 0.6f}, {0.6f, 0.6f}, "Untagged", "Trigger", true);
    auto* pickup = coin->AddComponent<CoinPickup>();
    pickup->numberOfCoins = 3;
    pickup->circleCollider2D = Ref<Collider2D>(coin->GetComponent<BoxCollider2D>());
    GameObject* visual = engine->CreateObject("Visual", coin->transform());
    pickup->child = Ref<GameObject>(visual);
    Frames(2);
    player->transform()->SetPosition({-8, 0.6f});
    Frames(3);
    EXPECT_EQ(level->score, 300);
    EXPECT_FALSE(visual->activeSelf());
    // Leaving and returning makes a second contact with the same coin, which must not add another
    // 300.
    player->transform()->SetPosition({-12, 0.6f});
    Frames(3);
    player->transform()->SetPosition({-8, 0.6f});
    Frames(3);
    EXPECT_EQ(level->score, 300);  // once per attempt
    health->HurtPlayer(3);
    Frames(50);
    EXPECT_EQ(LevelManager::coinReward, 300);  // carried to the next load
}

TEST_F(LevelTest, ContactDamageKnocksAwayFromTheHazard) {
    Build();
    Frames(30);
    // The spikes' left edge is at -9.65 and the player at x -10 reaches to -9.3, so they overlap
    // as soon as the box exists.
    GameObject* spikes = Box("Spikes", {-9.4f, 0.5f}, {0.5f, 1}, "Dangers", "Trigger", true);
    spikes->AddComponent<HurtPlayerOnContactTrigger>();
    Frames(10);
    EXPECT_FLOAT_EQ(health->currentHealth, 2);
    EXPECT_TRUE(player->knockFromRight);  // the hazard is to the player's right
    EXPECT_GE(Count("dameSfx"), 1);
}

// A pickup is shown counted at once: a "+N" rises from the coin and flies into the HUD's coin
// counter, while the stored coins stay as they are until the level pays them at its end.
TEST_F(LevelTest, APickupFliesAPlusToTheCoinCounterWhichStaysStill) {
    GameData::SetCoin(40);
    engine->AddSystem(std::make_unique<UISystem>(*engine));
    Build();
    GameObject* cam = engine->CreateObject("Camera");
    cam->AddComponent<Camera>();
    cam->transform()->SetPosition({-8, 2});
    GameObject* hud = engine->CreateObject("HUD");
    hud->AddComponent<Canvas>();
    GameObject* counter = engine->CreateObject("Coins", hud->transform());
    counter->AddComponent<RectTransform>()->SetFixed({0, 0}, {210, 60}, {58, 150});
    auto* popups = counter->AddComponent<CoinPopups>();
    GameObject* coin = Box("Coin", {-6, 0.6f}, {0.6f, 0.6f}, "Untagged", "Trigger", true);
    auto* pickup = coin->AddComponent<CoinPickup>();
    pickup->numberOfCoins = 3;
    Frames(2);
    player->transform()->SetPosition({-6, 0.6f});
    Frames(2);
    ASSERT_EQ(popups->flying(), 1);
    GameObject* label = engine->Find("HUD/CoinPopup");
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->GetComponent<Label>()->text, "+300");
    const Vec2 target{58 + 105, 150 + 30};
    auto distance = [&] {
        Vec2 d = label->GetComponent<RectTransform>()->anchoredPosition - target;
        return std::sqrt(d.x * d.x + d.y * d.y);
    };
    // From the coin on screen, where the camera shows it (2 units right of and 1.4 below the centre).
    EXPECT_NEAR(label->GetComponent<RectTransform>()->anchoredPosition.x, 960 + 200, 30);
    float before = distance();
    Frames(36);
    EXPECT_LT(distance(), before * 0.5f);
    EXPECT_EQ(GameData::Coin(), 40);
    Frames(14);
    EXPECT_EQ(popups->flying(), 0);
    EXPECT_EQ(engine->Find("HUD/CoinPopup"), nullptr);
    EXPECT_EQ(level->score, 300);
    EXPECT_EQ(GameData::Coin(), 40);
}

// A hit vibrates the device (a phone's motor, through the run's device services) while the
// player has vibration on ("Vibration" 1), and not while it is off.
TEST_F(LevelTest, AHitVibratesTheDeviceWhileVibrationIsOn) {
    Build();
    Frames(2);
    health->HurtPlayer(0.5f);
    EXPECT_TRUE(run.context.deviceLog().vibrations.empty());
    GameData::SetVibration(true);
    health->HurtPlayer(0.5f);
    EXPECT_EQ(run.context.deviceLog().vibrations, (std::vector<int>{200}));
}
