// Heart pickups in a real level: the three kinds, only the player collects, and the advert
// heart never leaves the game frozen.
#include "engine/ui/Image.hpp"
#include "game/core/UIManager.hpp"
#include "game/level/HealthManager.hpp"
#include "game/level/PlayerController.hpp"
#include "game/meta/LivesCollect.hpp"
#include "tests/game/meta/HomeFixture.hpp"

namespace pk::test {
namespace {

// Adds the level start and the dropping of hearts to the home fixture. Tests watch a heart through
// a Ref, which turns false when the heart is destroyed.
struct Hearts : HomeFixture {
    // The advert answer is chosen before the level loads, so it is in place by the time a heart
    // can ask for one.
    void StartLevel(Ads ads) {
        Services(ads);
        Load("Level_01");
    }
    // Needs a loaded level, since the player is looked up through the LevelManager on each call.
    Vec2 PlayerAt() { return LevelManager::Instance()->GetPlayer()->transform()->position(); }
    // A heart of that prefab dropped on the player; true once it is collected.
    Ref<LivesCollect> DropOnPlayer(const char* prefab) {
        // The heart is only created here; the pickup happens in the frames the caller steps
        // afterwards. A missing prefab is reported with EXPECT because ASSERT cannot be used in a
        // function that returns a value.
        GameObject* h = engine->Instantiate(prefab, PlayerAt());
        EXPECT_NE(h, nullptr) << prefab;
        return Ref<LivesCollect>(h ? h->GetComponent<LivesCollect>() : nullptr);
    }
};

TEST_F(Hearts, ExtraLifeAndFullHealth) {
    StartLevel(Ads::Granted);
    GameData::SetLives(1);
    Ref<LivesCollect> life = DropOnPlayer("HeartLife");
    Seconds(0.5f);
    EXPECT_FALSE(life);  // flown to the HUD and gone
    EXPECT_EQ(GameData::Lives(), 2);

    HealthManager* health = HealthManager::Instance();
    health->HurtPlayer(2);
    // Health must really be down before the refill, or the check for full health below would pass
    // without the heart doing anything.
    ASSERT_EQ(health->currentHealth, 1);
    Ref<LivesCollect> refill = DropOnPlayer("HeartHealth");
    Seconds(0.5f);
    EXPECT_FALSE(refill);
    EXPECT_EQ(health->currentHealth, GameData::HeathPlayer());
    EXPECT_FLOAT_EQ(health->visualHealth->fillAmount, 1.0f);
    // Still the 2 from the first heart: refilling health adds no life.
    EXPECT_EQ(GameData::Lives(), 2);
}

TEST_F(Hearts, OnlyThePlayerTakesOne) {
    StartLevel(Ads::Granted);
    // Six units to the side keeps the heart out of the standing player's reach while the crate
    // drops on it from three units above.
    Vec2 away = PlayerAt() + Vec2{6, 0.6f};
    GameObject* h = engine->Instantiate("HeartLife", away);
    ASSERT_NE(h, nullptr);
    Ref<LivesCollect> heart(h->GetComponent<LivesCollect>());
    ASSERT_NE(engine->Instantiate("FactoryCrate", away + Vec2{0, 3}), nullptr);  // falls through it
    Seconds(2);
    // The heart must still exist before its flag is read through the Ref.
    ASSERT_TRUE(heart);
    EXPECT_FALSE(heart->colect);
    EXPECT_EQ(GameData::Lives(), 0);
}

struct AdvertCase {
    const char* name;
    HomeFixture::Ads ads;
    int lives;        // after the answer
    float frozenFor;  // seconds the game stays frozen (0: not at all)
    std::vector<std::string> toasts;
};
// GoogleTest finds this by argument type and prints the case by its name instead of its raw bytes.
void PrintTo(const AdvertCase& c, std::ostream* os) { *os << c.name; }

struct AdvertHeart : Hearts, ::testing::WithParamInterface<AdvertCase> {};

TEST_P(AdvertHeart, UnfreezesOnAnyAnswerAndWithoutOne) {
    const AdvertCase& c = GetParam();
    StartLevel(c.ads);
    Ref<LivesCollect> heart = DropOnPlayer("HeartAdvert");
    ASSERT_TRUE(heart);
    // Read now, because the heart may be gone once time has passed.
    const float timeout = heart->advertTimeout;
    Seconds(0.5f);
    // Just the sign of frozenFor matters here; the wait comes from advertTimeout. The checks fall
    // half a second either side of the limit: 0.5 + (timeout - 1) is still frozen, and one second
    // more is past it.
    if (c.frozenFor > 0) {
        EXPECT_EQ(Time::timeScale(), 0.0f);
        ASSERT_TRUE(heart);
        EXPECT_TRUE(heart->waitingForAdvert());
        Seconds(timeout - 1);
        EXPECT_EQ(Time::timeScale(), 0.0f) << "still waiting within the time limit";
        Seconds(1);
    }
    EXPECT_EQ(Time::timeScale(), 1.0f);
    EXPECT_FALSE(heart);
    EXPECT_EQ(GameData::Lives(), c.lives);
    EXPECT_EQ(Toasts(), c.toasts);
    // Play goes on: game time runs again.
    const double before = Time::time();
    Seconds(0.5f);
    // The tolerance is a little more than one frame of 1/60 s.
    EXPECT_NEAR(Time::time() - before, 0.5, 0.02);
}

INSTANTIATE_TEST_SUITE_P(
    Outcomes, AdvertHeart,
    ::testing::Values(
        AdvertCase{"Finished", HomeFixture::Ads::Granted, 2, 0, {"You Got 2 Lives"}},
        AdvertCase{"AdvertsNotSetUp", HomeFixture::Ads::Refused, 0, 0, {"Video Ads are unavailable at the moment"}},
        AdvertCase{"NoAnswer", HomeFixture::Ads::Held, 0, 1, {}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Hearts, AnAdvertFinishedAfterTheTimeLimitStillPaysWithoutTouchingTheClock) {
    StartLevel(Ads::Held);
    Ref<LivesCollect> heart = DropOnPlayer("HeartAdvert");
    const float timeout = heart->advertTimeout;
    Seconds(timeout + 1);
    ASSERT_EQ(Time::timeScale(), 1.0f);
    GameTool::UIManager::Instance()->ShowPage("PausePage");  // the player paused meanwhile
    // The clock is stopped by the test itself, so a 0 at the end shows that the late answer paid
    // the lives without setting the scale back to 1.
    Time::SetTimeScale(0);
    AnswerHeldAdvert(true);
    Frames(2);
    EXPECT_EQ(GameData::Lives(), 2);
    EXPECT_EQ(Time::timeScale(), 0.0f);
}

TEST_F(Hearts, APauseDuringTheWaitKeepsTheGamePaused) {
    StartLevel(Ads::Held);
    DropOnPlayer("HeartAdvert");
    Seconds(0.5f);
    ASSERT_EQ(Time::timeScale(), 0.0f);
    GameTool::UIManager::Instance()->ShowPage("PausePage");
    // The advert closes unfinished while the pause page is open. The heart's wait ends, but the
    // scale has to stay 0 for the page, and no life is paid.
    AnswerHeldAdvert(false);
    Frames(2);
    EXPECT_EQ(Time::timeScale(), 0.0f);
    EXPECT_EQ(GameData::Lives(), 0);
}

}  // namespace
}  // namespace pk::test
