#pragma once
#include <string>

#include "engine/ui/Button.hpp"
#include "engine/ui/Toggle.hpp"
#include "game/core/SceneSingleton.hpp"
#include "game/services/AnalyticsParameter.hpp"

namespace pk {

// The buttons that leave or resume a level: pause and resume, the music and effects
// switches, restart, skip through a rewarded advert (pause page or lost end page), the next
// button after a win and an extra life for an advert. Lives on the level's systems object.
class PauseGame : public SceneSingleton<PauseGame> {
public:
    // Pause page widgets; each one left empty simply has no handler.
    Ref<Button> resumeBtn, homeBtn, restartBtn, skipBtn, liveAdsBtn;
    Ref<Toggle> musicToggle, effectToggle;  // on = playing
    Ref<Button> pauseBtn;                   // the HUD's pause button: the back key presses it during play

    AnalyticsParams details;  // "gd_level", "gd_live": captured on pausing and on restarting from pause

    void PauseTheGame();
    void ResumeTheGame();
    void SetMusicOn(bool off);
    void SetEffectOn(bool off);
    void ReStartLevel(bool lose);
    void NextLevel(bool inPauseGame);
    void BtnPlay(bool nothank);
    void OnPressAdsLive();
    void PlaySound(const std::string& name);
    // Leaves the level for the home screen; the attempt is given up. From the pause page, or
    // from the end page (logged as the won or lost end page's button).
    void GoHome(bool fromEndPage = false);

    // The details as they are now: the played level's number and lives.
    static AnalyticsParams CaptureDetails();
    // The level that follows `current` in a catalogue of `count` levels (wraps to 0).
    static int NextLevelIndex(int current, int count);

    // A scene change was asked for (restart, skip, next, home): the other ways out and a
    // late skip advert do nothing more, so a double press cannot skip two levels.
    bool leaving() const { return leaving_; }

    void OnAwake() override;
    void OnEnable() override;
    // The back key: pauses during play and resumes on the pause page. Losing the focus (the
    // app sent to the background, the window left) pauses during play too.
    void Update() override;

private:
    void BindButtons();
    void SyncToggles();
    void LoadThroughLoading(const std::string& scene);

    bool leaving_ = false;
};

}  // namespace pk
