#pragma once
#include <string>

namespace pk {

// The player's progress, read from and written to the save store on every access: nothing
// is cached here, so every screen always sees what is stored.
class GameData {
public:
    static int Coin();  // a stored value below 0 reads as 0
    static void SetCoin(int v);
    static int Lives();
    static void SetLives(int v);
    static int HeathPlayer();
    static void SetHeathPlayer(int v);
    static int CurrentLevel();
    static void SetCurrentLevel(int v);
    static int StartedtLevel();
    static void SetStartedtLevel(int v);
    static int maxReachedLevel();
    static void SetmaxReachedLevel(int v);
    static int SelectedSkin();
    static void SetSelectedSkin(int v);
    static int LastSelectedSkin();
    static void SetLastSelectedSkin(int v);
    static bool Rated();
    static void SetRated(bool v);
    static bool Vibration();
    static void SetVibration(bool v);
    static bool WatchedIntro();
    static void SetWatchedIntro(bool v);
    static int Day();
    static void SetDay(int v);
    static int FirstDay();
    static void SetFirstDay(int v);

    static void UnlockSkin(int index);
    static bool IsUnlockedSkin(int index);
    static int GetlevelUnlock();

    // Booleans are stored as 1 and 0 and read as true only for exactly 1.
    static bool GetBool(const std::string& key);
    static void SetBool(const std::string& key, bool v);
    static std::string SkinKey(int index) { return "Skin" + std::to_string(index); }
};

}  // namespace pk
