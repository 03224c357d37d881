/*
 * Drives an attempt from load to its end and passes state across scene reloads through static
 * members. A death runs Rewin, a pause, CarryScore, the loss of a life and RespawnPlayer, which
 * reloads the scene; the next instance's OnAwake and Start pick up the carried score and paid
 * objects. With no life left, the routine opens a page instead. ReviveEff brings the player back
 * at currentPos without a reload.
 */
#include "game/level/LevelManager.hpp"

#include "engine/core/Time.hpp"
#include "engine/core/Trace.hpp"
#include "engine/physics/Rigidbody2D.hpp"
#include "engine/render/Camera.hpp"
#include "engine/render/ParticleSystem.hpp"
#include "engine/run/Prefs.hpp"
#include "engine/tween/TweenAdapters.hpp"
#include "engine/tween/TweenSystem.hpp"
#include "engine/tween/TweenWait.hpp"
#include "engine/ui/RectTransform.hpp"
#include "game/core/AudioManager.hpp"
#include "game/core/EventDispatcher.hpp"
#include "game/core/GameData.hpp"
#include "game/core/PlayedLevel.hpp"
#include "game/core/PlayerSettings.hpp"
#include "game/core/Skin.hpp"
#include "game/core/TalvorSceneManager.hpp"
#include "game/core/UIManager.hpp"
#include "game/level/BossSave.hpp"
#include "game/level/HealthManager.hpp"
#include "game/level/LevelTimes.hpp"
#include "game/level/PlayerController.hpp"
#include "game/level/SetupLevel.hpp"
#include "game/level/TimeLevel.hpp"
#include "game/services/AnalyticsService.hpp"

namespace pk {

PK_REGISTER_COMPONENT(LevelManager, [](TypeBuilder<LevelManager>& t) {
    t.Field("UILives", &LevelManager::UILives)
        .Field("player", &LevelManager::player)
        .Field("deathParticle", &LevelManager::deathParticle)
        .Field("deathParticleRed", &LevelManager::deathParticleRed)
        .Field("healthMnager", &LevelManager::healthMnager)
        .Field("reviveHeart", &LevelManager::reviveHeart)
        .Field("revivePlayerEff", &LevelManager::revivePlayerEff);
});

namespace {
// The respawn field is written only when withRespawn is set, so events other than the start do not
// carry a meaningless false.
void TraceLevel(const char* event, bool withRespawn = false, bool respawn = false) {
    nlohmann::ordered_json f;
    f["event"] = event;
    if (withRespawn) f["respawn"] = respawn;
    f["name"] = Engine::Current().scenes().activeScene().name;
    Trace::Current().Emit("level", f);
}
}  // namespace

void LevelManager::OnAwake() {
    score = coinReward;
    // The scene's objects are all made before any of them wakes.
    lastLoaded_ = engine().counters().nextObjectId - 1;
    paid_.clear();
    bool respawn = currentPos.x != 0 || currentPos.y != 0;
    // The paid list is only valid together with the score it was carried with. If 300 was carried
    // and coinReward has since become 0, the list stays empty and the placed coins pay again.
    if (respawn && carriedScene_ == engine().scenes().activeScene().name && carriedScore_ == coinReward)
        paid_ = carriedPaid_;
}

std::string LevelManager::PayKey(const GameObject* what) const {
    // A copy made during play may carry its template's id, and a prefab made during play its
    // own: only what the load made is one of a kind.
    return what && what->instanceId() <= lastLoaded_ ? what->sceneId() : std::string();
}

// An object without a key counts as unpaid, whatever it has paid before.
bool LevelManager::PaidFor(const GameObject* what) const {
    std::string key = PayKey(what);
    return !key.empty() && paid_.count(key) > 0;
}

bool LevelManager::AddPointsOnce(const GameObject* what, int NumberOfCoins) {
    std::string key = PayKey(what);
    // The insert is both test and record: a repeated key is refused and nothing is added. Two
    // coins add 200 the first time and 0 the next; an empty key skips the set and pays on each
    // call.
    if (!key.empty() && !paid_.insert(key).second) return false;
    AddPoints(NumberOfCoins);
    return true;
}

// The scene name and score are stored beside the set so that the next OnAwake can tell whether the
// set still applies.
void LevelManager::CarryScore() {
    coinReward = score;
    carriedScene_ = engine().scenes().activeScene().name;
    carriedScore_ = score;
    carriedPaid_ = paid_;
}

void LevelManager::Start() {
    PlayerSettings::ApplyAll();
    bool respawn = currentPos.x != 0 || currentPos.y != 0;
    TraceLevel("start", true, respawn);
    int cur = GameData::CurrentLevel();
    int played = PlayedLevel::Get();
    // Without a catalogue entry there is no level type to choose the music by, so the rest of the
    // start, including the lives display and rain, is skipped.
    const LevelProgress* entry = TalvorSceneManager::Instance()->Entry(played);
    if (!entry) {
        Log::Error("level " + std::to_string(played) + " is out of range of the level catalogue; level start skipped");
        startOk_ = false;
        return;
    }
    GameTool::AudioManager::Instance()->PlayMusic(entry->levelType == LevelType::Boss ? "Boss" : "BG");
    // The stored level limits this block to the first start after the current level changes;
    // retries of the same level do not log it again.
    if (GameData::StartedtLevel() != cur) {
        GameData::SetStartedtLevel(cur);
        GameData::UnlockSkin(0);
        AnalyticsService::LogEvent("LevelStartNew_" + std::to_string(cur + 1));
    }
    score = coinReward;
    if (GameObject* lives = UILives.Get()) lives->SetActive(true);
    Raining();
}

// Makes the same choice as Start; an unknown level leaves the current music as it is.
void LevelManager::PlayMusicBGLevelBoss() {
    const LevelProgress* entry = TalvorSceneManager::Instance()->Entry(PlayedLevel::Get());
    if (entry) GameTool::AudioManager::Instance()->PlayMusic(entry->levelType == LevelType::Boss ? "Boss" : "BG");
}

void LevelManager::Raining() {
    if (SetupLevel::Instance()->typeMap != TypeMap::Jungle) return;
    if (engine().random().Range(0, 3) != 1) return;
    GameObject* rain = engine().FindWithTag("Rain");
    if (!rain) return;
    RainEff = Ref<GameObject>(rain);
    if (auto* ps = rain->GetComponentInChildren<ParticleSystem>(true)) ps->Play();
}

void LevelManager::Rewin() { StartRoutine(RewinRoutine()); }

Routine LevelManager::RewinRoutine() {
    TraceLevel("death");
    PlayerController* pc = player.Get();
    // The position and rotation are read up front because the death effect needs them after the
    // player has been deactivated.
    Vec2 at = pc ? pc->transform()->position() : Vec2{};
    float rot = pc ? pc->transform()->rotation() : 0;
    if (pc) {
        pc->SetEnabled(false);
        pc->gameObject()->SetActive(false);
    }
    const std::string& fx = GameData::SelectedSkin() == 0 ? deathParticleRed : deathParticle;
    if (!fx.empty())
        if (GameObject* e = engine().Instantiate(fx, at, rot)) engine().Destroy(e, 3.0f);
    GameTool::AudioManager::Instance()->Shot("splat");
    co_await WaitSeconds(0.7f);
    GameTool::AudioManager::Instance()->Shot("deadSfx");
    // Lives are checked before one is taken. With 1 left, this death stores 0 and still respawns;
    // the next death finds 0 and opens the page.
    if (GameData::Lives() < 1) {
        GameTool::UIManager::Instance()->ShowPage("RewinPage");
        co_return;
    }
    // Must come before the reload, which replaces this instance along with its score and paid_.
    CarryScore();
    int lives = GameData::Lives() - 1;
    GameData::SetLives(lives < 1 ? 0 : lives);
    PostEvent(this, EventID::UpdateData);
    RespawnPlayer();
}

// Saves what the reload would lose, the boss's health and the timer, before asking for it. The
// order matters: both are read from the scene that is about to go.
void LevelManager::RespawnPlayer() {
    SaveBossHealth(engine().scenes().activeScene().name);
    // The attempt goes on after the reload, and so does its clock.
    if (auto* timer = engine().FindObjectOfType<TimeLevel>()) timeCarry = timer->timer;
    // Puts time back to normal speed, so a pause or slow motion from this attempt does not reach
    // the next one.
    Time::SetTimeScale(1);
    GameTool::UIManager::Instance()->ShowDefaultPage();
    // By its build index, or by its file for a level outside the build list (a fixture),
    // which a load by name cannot find.
    engine().scenes().ReloadActiveScene();
}

void LevelManager::ReviveEff() { StartRoutine(ReviveRoutine()); }

// The player stays uncontrollable for 1 s plus the heart's flight of up to 1.5 s. Skin, gravity
// and position are then restored in one step, and the control UI is shown last.
Routine LevelManager::ReviveRoutine() {
    // The invisible, weightless character must not be steered away before it is back.
    if (PlayerController* pc = player.Get()) pc->controllerActive = false;
    co_await WaitSeconds(1.0f);
    Vec2 from = healthMnager ? healthMnager->transform()->position() : Vec2{};
    // On the HUD the bar's position is in canvas pixels: start the heart where the bar is seen.
    if (healthMnager && healthMnager->GetComponent<RectTransform>())
        if (Camera* cam = Camera::main(engine())) from = cam->ScreenToWorld(from);
    GameObject* heart = reviveHeart.empty() ? nullptr : engine().Instantiate(reviveHeart, from);
    if (heart) {
        Ref<GameObject> h(heart);
        // The flight ends when it arrives, or with the heart if that goes first.
        Tween flight = DOMove(TweenSystem::Runner(), heart->transform(), currentPos, 1.5f);
        co_await WaitTween(flight);
        if (GameObject* still = h.Get()) still->transform()->SetPosition(currentPos);
    } else {
        // Without a heart, waits as long as the flight would take, so the revive keeps its timing.
        co_await WaitSeconds(1.5f);
    }
    Vec2 at = heart ? heart->transform()->position() : currentPos;
    // Looked up again because the player may have gone during the waits.
    if (PlayerController* pc = player.Get()) {
        pc->controllerActive = true;
        pc->SetActiveSkin(Skin(GameData::SelectedSkin()));
        if (pc->rigidBody) pc->rigidBody->SetGravityScale(5);
        pc->transform()->SetPosition(currentPos);
    }
    if (!revivePlayerEff.empty())
        if (GameObject* e = engine().Instantiate(revivePlayerEff, at)) engine().Destroy(e, 0.5f);
    if (heart) engine().Destroy(heart);
    if (GameObject* ui = HealthManager::Instance()->controllerUI.Get()) ui->SetActive(true);
}

// Losses and ordinary wins open the same page; isGameFailed, set before it opens, is what differs.
void LevelManager::GameOver() {
    isGameFailed = true;
    TraceLevel("gameover");
    GameTool::UIManager::Instance()->ShowPage("CompletedPage");
}

void LevelManager::Completed() {
    // Wins are counted only until the game has been rated.
    if (!GameData::Rated()) Prefs::Get().SetInt("WinCount", Prefs::Get().GetInt("WinCount", 0) + 1);
    isGameFailed = false;
    TraceLevel("completed");
    if (auto* timer = engine().FindObjectOfType<TimeLevel>())
        LevelTimes::Record(engine().scenes().activeScene().name, timer->timer);
    // A nonzero skinIDRescue sends the win to the new-skin page instead of the usual one.
    GameTool::UIManager::Instance()->ShowPage(skinIDRescue != 0 ? "NewSkinCagePage" : "CompletedPage");
}

// Being static, it needs no live level. Zeroing currentPos makes the next OnAwake and Start treat
// the load as fresh. Without alsoBoss, headBossSave keeps its value.
void LevelManager::ResetCarryOver(bool alsoBoss) {
    currentPos = {0, 0};
    coinReward = 0;
    timeCarry = 0;
    carriedScene_.clear();
    carriedScore_ = 0;
    carriedPaid_.clear();
    if (alsoBoss) headBossSave = 0;
}

}  // namespace pk
