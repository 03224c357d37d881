/*
 * Keeps saved progress as integers under string keys in the save store, booleans and skins
 * included. The second argument of a read is the value used while the key is absent, so these
 * defaults decide what a new player starts with. A getter and its setter must spell the key alike,
 * and renaming one abandons what is already saved under it.
 */
#include "game/core/GameData.hpp"

#include <algorithm>

#include "engine/run/Prefs.hpp"

namespace pk {

namespace {
KeyValueStore& S() { return Prefs::Get(); }
}  // namespace

bool GameData::GetBool(const std::string& key) { return S().GetInt(key, 0) == 1; }
void GameData::SetBool(const std::string& key, bool v) { S().SetInt(key, v ? 1 : 0); }

// The clamp is on reading only: SetCoin stores a negative amount as given, so a stored -50 reads
// as 0 here.
int GameData::Coin() { return std::max(S().GetInt("CoinGame", 0), 0); }
void GameData::SetCoin(int v) { S().SetInt("CoinGame", v); }
int GameData::Lives() { return S().GetInt("Lives", 0); }
void GameData::SetLives(int v) { S().SetInt("Lives", v); }
int GameData::HeathPlayer() { return S().GetInt("HeathPlayer", 3); }
void GameData::SetHeathPlayer(int v) { S().SetInt("HeathPlayer", v); }
int GameData::CurrentLevel() { return S().GetInt("CurrentLevel", 0); }
void GameData::SetCurrentLevel(int v) { S().SetInt("CurrentLevel", v); }
// A new save reads as 10000, not 0, so callers can't take 0 to mean "never set".
int GameData::StartedtLevel() { return S().GetInt("StartedtLevel", 10000); }
void GameData::SetStartedtLevel(int v) { S().SetInt("StartedtLevel", v); }
// The key keeps its leading blank: stored progress depends on it.
int GameData::maxReachedLevel() { return S().GetInt(" maxReachedLevel", 0); }
// Must write the same key as the getter, blank included, or the saved level would not be found
// again.
void GameData::SetmaxReachedLevel(int v) { S().SetInt(" maxReachedLevel", v); }
int GameData::SelectedSkin() { return S().GetInt("SelectedSkin", 0); }
void GameData::SetSelectedSkin(int v) { S().SetInt("SelectedSkin", v); }
int GameData::LastSelectedSkin() { return S().GetInt("LastSelectedSkin", 100); }
void GameData::SetLastSelectedSkin(int v) { S().SetInt("LastSelectedSkin", v); }
bool GameData::Rated() { return GetBool("Rated"); }
void GameData::SetRated(bool v) { SetBool("Rated", v); }
bool GameData::Vibration() { return GetBool("Vibration"); }
void GameData::SetVibration(bool v) { SetBool("Vibration", v); }
bool GameData::WatchedIntro() { return GetBool("WatchedIntro"); }
void GameData::SetWatchedIntro(bool v) { SetBool("WatchedIntro", v); }
int GameData::Day() { return S().GetInt("day", 0); }
void GameData::SetDay(int v) { S().SetInt("day", v); }
int GameData::FirstDay() { return S().GetInt("FirstDay", 0); }
void GameData::SetFirstDay(int v) { S().SetInt("FirstDay", v); }

void GameData::UnlockSkin(int index) { S().SetInt(SkinKey(index), 1); }
// Skin 3 counts as unlocked while "Skin3" holds exactly 1. Skin 0 has no special case and needs
// its own stored 1.
bool GameData::IsUnlockedSkin(int index) { return S().GetInt(SkinKey(index), 0) == 1; }
int GameData::GetlevelUnlock() { return CurrentLevel(); }

}  // namespace pk
