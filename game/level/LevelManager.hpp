#pragma once
#include <set>
#include <string>

#include "engine/core/Math.hpp"
#include "game/core/SceneSingleton.hpp"

namespace pk {

class PlayerController;
class HealthManager;
class ParticleSystem;

// Runs one attempt at a level: the start (fresh or respawn), the coins of the attempt, the
// death sequence, and the end as won or lost.
class LevelManager : public SceneSingleton<LevelManager> {
public:
    // What survives a reload of the level scene, for the whole run.
    static inline Vec2 currentPos{0, 0};  // (0, 0): no respawn point, the next load is a fresh start
    static inline int coinReward = 0;
    static inline float headBossSave = 0;
    static inline float timeCarry = 0;  // the level timer's seconds before the last respawn

    Ref<GameObject> RainEff;
    Ref<GameObject> UILives;
    Ref<PlayerController> player;
    std::string deathParticle, deathParticleRed;  // prefab names
    Ref<HealthManager> healthMnager;
    std::string reviveHeart, revivePlayerEff;  // prefab names
    bool isGameFailed = false;
    int skinIDRescue = 0;
    int score = 0;

    void OnAwake() override;
    void Start() override;

    PlayerController* GetPlayer() { return player.Get(); }
    int GetCoinCollect() const { return score; }
    void AddPoints(int NumberOfCoins) { score += NumberOfCoins * 100; }
    // Pays like AddPoints unless `what` (a coin or an enemy placed in the scene) was paid for
    // already in this level, before a death: the respawn brings it back, but its coins are
    // in the carried score. Objects made during play always pay.
    bool AddPointsOnce(const GameObject* what, int NumberOfCoins);
    bool PaidFor(const GameObject* what) const;
    // coinReward <- score, with what was paid for, for the reload after a death or a revive.
    void CarryScore();
    void Rewin();
    void RespawnPlayer();
    void ReviveEff();
    void GameOver();
    void Completed();
    void PlayMusicBGLevelBoss();
    void Raining();

    // Clears what carries across reloads (restart, next level, skip); the boss's health too
    // when alsoBoss.
    static void ResetCarryOver(bool alsoBoss);

private:
    Routine RewinRoutine();
    Routine ReviveRoutine();
    bool startOk_ = true;
    // Placed objects are known by their scene id; this is the last object the load made.
    std::string PayKey(const GameObject* what) const;
    uint64_t lastLoaded_ = 0;
    std::set<std::string> paid_;

    // What coinReward was paid for: kept for a respawn of the same scene, and only while
    // coinReward is still the score it was carried with (the door and restarts clear it).
    static inline std::string carriedScene_;
    static inline int carriedScore_ = 0;
    static inline std::set<std::string> carriedPaid_;
};

}  // namespace pk
