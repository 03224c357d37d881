/*
 * Runs the pause page and the ways out of a level. Pausing stops the time scale and shows
 * PausePage; resuming reverses both. Restart, skip, next and home clear the carried-over state,
 * put the time scale back to 1 and ask for a scene load, setting leaving_ so that a second request
 * does nothing. Skipping does so only once its rewarded advert reports success. The details
 * captured on pausing are reused by pause page events such as the toggles and the skip, while end
 * page events take theirs from VictoryPanel.
 */
#include "game/panels/PauseGame.hpp"

#include "engine/core/Time.hpp"
#include "engine/input/Input.hpp"
#include "game/core/AudioManager.hpp"
#include "game/core/EventDispatcher.hpp"
#include "game/core/GameData.hpp"
#include "game/core/LoadingSceneManager.hpp"
#include "game/core/PlayedLevel.hpp"
#include "game/core/TalvorSceneManager.hpp"
#include "game/core/ToastMgr.hpp"
#include "game/core/UIManager.hpp"
#include "game/level/HealthManager.hpp"
#include "game/level/LevelManager.hpp"
#include "game/panels/SettingsPanel.hpp"
#include "game/panels/VictoryPanel.hpp"
#include "game/services/RUVOAnalytic.hpp"
#include "game/services/SDK.hpp"

namespace pk {

PK_REGISTER_COMPONENT(PauseGame, [](TypeBuilder<PauseGame>& t) {
    t.Field("resumeBtn", &PauseGame::resumeBtn)
        .Field("homeBtn", &PauseGame::homeBtn)
        .Field("restartBtn", &PauseGame::restartBtn)
        .Field("skipBtn", &PauseGame::skipBtn)
        .Field("liveAdsBtn", &PauseGame::liveAdsBtn)
        .Field("musicToggle", &PauseGame::musicToggle)
        .Field("effectToggle", &PauseGame::effectToggle)
        .Field("pauseBtn", &PauseGame::pauseBtn);
});

using namespace RUVOPlugins;

namespace {
GameTool::AudioManager* Audio() { return GameTool::AudioManager::Instance(); }

// The end panel's details, without making an empty panel when the scene has none.
AnalyticsParams EndPanelDetails() {
    return VictoryPanel::HasInstance() ? VictoryPanel::Instance()->details : AnalyticsParams{};
}
}  // namespace

AnalyticsParams PauseGame::CaptureDetails() {
    // The logged number is one-based: the level at index 4 is sent as gd_level 5.
    return RUVOAnalytic::CreateDetailParameters({"gd_level", "gd_live"}, {PlayedLevel::Get() + 1, GameData::Lives()});
}

int PauseGame::NextLevelIndex(int current, int count) {
    int next = current + 1;
    // With 20 levels, index 18 gives 19 and index 19 wraps to 0. A negative result also becomes 0,
    // so -5 leads to the first level.
    return next >= count || next < 0 ? 0 : next;
}

void PauseGame::OnAwake() { BindButtons(); }

void PauseGame::OnEnable() { SyncToggles(); }

void PauseGame::Update() {
    if (leaving_) return;
    const Input& input = Input::Get();
    // The back key (Android's back button arrives as escape) or a pad's start button.
    const bool back = input.GetKeyDown("escape") || input.GetKeyDown("gamepad_start");
    // Gone to the background (a call, another app, the window's focus lost): the player comes
    // back to the pause page, never to a level that ran on without them.
    const bool away = input.focusLostThisFrame();
    if (!back && !away) return;
    const std::string page = GameTool::UIManager::Instance()->GetCurrentPage();
    if (page == "PausePage") {
        // Only the back key resumes; losing the focus while paused leaves the page up. The key is
        // left alone while SettingsPanel holds it.
        if (back && !SettingsPanel::HoldsBackKey(engine())) ResumeTheGame();
    } else if (page == "GamePage") {
        Button* b = pauseBtn.Get();
        // Goes through the HUD button, so a missing, hidden or disabled one blocks the back key
        // and the focus pause as well.
        if (b && b->isActiveAndEnabled()) b->Press();
    }
}

void PauseGame::BindButtons() {
    auto bind = [](const Ref<Button>& b, std::function<void()> fn) {
        if (Button* btn = b.Get()) btn->onClick.AddListener(std::move(fn));
    };
    bind(resumeBtn, [this] { ResumeTheGame(); });
    bind(homeBtn, [this] { GoHome(); });
    bind(restartBtn, [this] { ReStartLevel(false); });
    bind(skipBtn, [this] { NextLevel(true); });
    bind(liveAdsBtn, [this] { OnPressAdsLive(); });
    // A toggle shows "playing"; the audio calls take "switched off".
    if (Toggle* t = musicToggle.Get())
        t->onValueChanged.AddListener([this](bool on) {
            PlaySound("button");
            SetMusicOn(!on);
        });
    if (Toggle* t = effectToggle.Get())
        t->onValueChanged.AddListener([this](bool on) {
            PlaySound("button");
            SetEffectOn(!on);
        });
}

// Sets both switches without notifying, as a plain set would run the listeners, which play a
// click, change the audio and log a toggle the player never touched. Any volume above 0 counts as
// playing.
void PauseGame::SyncToggles() {
    if (Toggle* t = musicToggle.Get()) t->SetIsOnWithoutNotify(GameTool::AudioManager::musicVolume() > 0);
    if (Toggle* t = effectToggle.Get()) t->SetIsOnWithoutNotify(GameTool::AudioManager::sfxVolume() > 0);
}

void PauseGame::PlaySound(const std::string& name) { Audio()->Shot(name); }

void PauseGame::PauseTheGame() {
    // Scaled time stands still from here on. ResumeTheGame sets it back to 1, and so does each
    // exit before it asks for a scene.
    Time::SetTimeScale(0);
    PlaySound("button");
    SyncToggles();
    GameTool::UIManager::Instance()->ShowPage("PausePage");
    PostEvent(this, EventID::ActiveAudio, false);
    // Captured afresh on each pause because the level and lives may differ from the last one; the
    // toggle, skip and home events of this pause reuse the copy.
    details = CaptureDetails();
    RUVOAnalytic::i_buttonClick(ChannelID::Game, ButtonID::Pause, details);
}

void PauseGame::ResumeTheGame() {
    PlaySound("button");
    GameTool::UIManager::Instance()->ShowPage("GamePage");
    Time::SetTimeScale(1);
    PostEvent(this, EventID::ActiveAudio, GameTool::AudioManager::sfxVolume() == 1.0f);
    RUVOAnalytic::i_buttonClick(ChannelID::PausePopup, ButtonID::ClosePasePopup);
}

// The argument is inverted: turning the music toggle on calls SetMusicOn(false), and turning it
// off calls SetMusicOn(true). SetEffectOn works the same way.
void PauseGame::SetMusicOn(bool off) {
    Audio()->MusicOn(off);
    RUVOAnalytic::i_buttonClick(ChannelID::PausePopup, ButtonID::ToggleMusic, details);
}

void PauseGame::SetEffectOn(bool off) {
    Audio()->EffectOn(off);
    RUVOAnalytic::i_buttonClick(ChannelID::PausePopup, ButtonID::ToggleSound, details);
}

void PauseGame::LoadThroughLoading(const std::string& scene) {
    std::string target = scene;
    if (target.empty()) {
        // CurrentLevel points past the catalogue: stay on this level rather than load nothing.
        target = engine().scenes().activeScene().name;
        Log::Error("no catalogue scene for level " + std::to_string(GameData::CurrentLevel()) + "; reloading " +
                   target);
    }
    // Set before the load is asked for, so that the other exits, Update and a pending skip advert
    // stop acting while this scene is still up.
    leaving_ = true;
    GameTool::LoadingSceneManager::LoadScene(target, "");
}

void PauseGame::ReStartLevel(bool lose) {
    if (leaving_) return;
    PlaySound("button");
    LevelManager::ResetCarryOver(true);  // respawn point, carried coins and the boss's health
    // The level on screen, which a level map may have started instead of the current one.
    const LevelProgress* played = TalvorSceneManager::Instance()->Entry(PlayedLevel::Get());
    // Without a catalogue entry the name stays empty, and LoadThroughLoading then reloads the
    // active scene.
    std::string scene = played ? played->scene : "";
    Time::SetTimeScale(1);
    if (lose) {
        RUVOAnalytic::i_buttonClick(ChannelID::LosePopup, ButtonID::Replay, EndPanelDetails());
    } else {
        // Captured again rather than reused, since an advert watched on the pause page may have
        // added a life after pausing.
        details = CaptureDetails();
        RUVOAnalytic::i_buttonClick(ChannelID::PausePopup, ButtonID::Replay, details);
    }
    LoadThroughLoading(scene);
}

// Asks for the advert first and skips only when it completes. leaving_ stays false meanwhile, so
// the player can still restart or go home; whichever exit runs first makes the later answers void.
void PauseGame::NextLevel(bool inPauseGame) {
    if (leaving_) return;
    PlaySound("button");
    const OfferID offer = inPauseGame ? OfferID::SkipInGame : OfferID::SkipInHome;
    // Copied here and captured by value below, so the advert's result is logged with the same
    // details as the accepted offer even if the member changes in between.
    AnalyticsParams used = inPauseGame ? details : EndPanelDetails();
    if (inPauseGame) {
        RUVOAnalytic::i_buttonClick(ChannelID::PausePopup, ButtonID::SkipInGame, used);
        RUVOAnalytic::i_offerBoxRewardVideo(ToString(offer), OfferResult::Accepted, used);
    } else {
        RUVOAnalytic::i_offerBoxRewardVideo(ToString(offer), OfferResult::Accepted, used);
        RUVOAnalytic::i_buttonClick(ChannelID::LosePopup, ButtonID::SkipInGame, used);
    }
    // Held as a Ref because the advert can outlive this object; a raw this would dangle by the
    // time the answer comes.
    Ref<PauseGame> self(this);
    SDK::Instance()->ShowReward([self, offer, used](bool ok) {
        PauseGame* p = self.Get();
        // The level has gone (or is already on its way out): the answer has nothing to skip.
        if (!p || p->leaving_) {
            Log::Info("skip advert answered after its level closed; ignored");
            return;
        }
        // A cancelled advert is only logged: the page stays up, the progress is untouched and the
        // player can press again.
        if (!ok) {
            RUVOAnalytic::i_videoAds(ToString(offer), WatchAdResult::Cancel, used);
            return;
        }
        HealthManager::Instance()->isPlaying = false;
        LevelManager::ResetCarryOver(true);
        // Skipping a replayed level leaves the progress alone and goes on with the current level.
        if (PlayedLevel::IsCurrent())
            GameData::SetCurrentLevel(
                NextLevelIndex(GameData::CurrentLevel(), TalvorSceneManager::Instance()->LevelCount()));
        // Has to follow the IsCurrent test above, which asks about the very level forgotten here.
        PlayedLevel::Clear();
        RUVOAnalytic::i_videoAds(ToString(offer), WatchAdResult::Completed, used);
        Time::SetTimeScale(1);
        p->LoadThroughLoading(TalvorSceneManager::Instance()->GetActiveSceneName());
    });
}

// Goes on after a win. CurrentLevel is not raised here, because LevelProgressManager has already
// moved it when it recorded the win; a second step would jump over a level.
void PauseGame::BtnPlay(bool nothank) {
    if (leaving_) return;
    // A won boss level leaves no boss health behind for the next one.
    LevelManager::ResetCarryOver(true);
    // An index at or past the end starts the catalogue over: with 20 levels, 20 becomes 0.
    if (GameData::CurrentLevel() >= TalvorSceneManager::Instance()->LevelCount()) GameData::SetCurrentLevel(0);
    AnalyticsParams used = EndPanelDetails();
    // Refusing the doubled reward logs the declined offer and the refusal ahead of the Next event,
    // which is logged either way.
    if (nothank) {
        RUVOAnalytic::i_offerBoxRewardVideo(ToString(OfferID::X2Bonus), OfferResult::Declined, used);
        RUVOAnalytic::i_buttonClick(ChannelID::WinPopup, ButtonID::NoThank, used);
    }
    RUVOAnalytic::i_buttonClick(ChannelID::WinPopup, ButtonID::Next, used);
    Time::SetTimeScale(1);
    PlayedLevel::Clear();
    LoadThroughLoading(TalvorSceneManager::Instance()->nameScene());
}

void PauseGame::OnPressAdsLive() {
    PlaySound("button");
    // Captures nothing from this object, so the life is paid even if the level has closed by the
    // time the advert completes. UpdateData is posted after the change so that its listeners read
    // the new count.
    SDK::Instance()->ShowReward([](bool ok) {
        if (!ok) return;
        GameData::SetLives(GameData::Lives() + 1);
        GameTool::EventDispatcher::PostEvent(EventID::UpdateData);
        ToastMgr::Show("You Got 1 Live");
    });
}

void PauseGame::GoHome(bool fromEndPage) {
    if (leaving_) return;
    PlaySound("button");
    LevelManager::ResetCarryOver(true);
    PlayedLevel::Clear();
    Time::SetTimeScale(1);
    if (fromEndPage) {
        // The won and lost end pages share this path; isGameFailed decides which of the two popups
        // is logged.
        ChannelID from = LevelManager::Instance()->isGameFailed ? ChannelID::LosePopup : ChannelID::WinPopup;
        RUVOAnalytic::i_buttonClick(from, ButtonID::GoHome, EndPanelDetails());
    } else {
        RUVOAnalytic::i_buttonClick(ChannelID::PausePopup, ButtonID::GoHome, details);
    }
    // The home scene is fixed and needs no fallback name, so this bypasses LoadThroughLoading and
    // has to set leaving_ itself.
    leaving_ = true;
    GameTool::LoadingSceneManager::LoadScene("Main_Menu", "");
}

}  // namespace pk
