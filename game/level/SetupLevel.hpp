/*
 * Holds a level's start position, camera edges, kind and theme as scene data, and declares the
 * Start that places the player by them. The tables at the end pair the enumerators with their text
 * names.
 */
#pragma once
#include "game/core/SceneSingleton.hpp"

namespace pk {

class PlayerController;

enum class TypeMap { Jungle = 0, Factory = 1 };
enum class LevelKind { CoinLevel, RescueLevel, BossLevel };

struct BoundCamera {
    // Start overwrites this on a respawn when both limiters are linked; RightBoundary keeps its
    // scene value.
    float LeftBoundary = -10;
    float RightBoundary = 100;
    static auto Fields() {
        return std::make_tuple(Member("LeftBoundary", &BoundCamera::LeftBoundary),
                               Member("RightBoundary", &BoundCamera::RightBoundary));
    }
};

// The level's layout facts: where the player starts, the camera's edges, the theme; and the
// respawn-or-fresh-start placement of the player.
class SetupLevel : public SceneSingleton<SetupLevel> {
public:
    Ref<GameObject> leftLimiter, rightLimiter;
    BoundCamera boundCamera;
    Vec2 starPos;
    LevelKind levelType = LevelKind::CoinLevel;
    TypeMap typeMap = TypeMap::Jungle;
    // Not registered as a scene field: Start fills it from LevelManager.
    Ref<PlayerController> player;

    void Start() override;

private:
    Routine HideUntilPlayerExists();
};

}  // namespace pk

PK_ENUM_NAMES(pk::TypeMap, {{"Jungle", pk::TypeMap::Jungle}, {"Factory", pk::TypeMap::Factory}});
PK_ENUM_NAMES(pk::LevelKind, {{"CoinLevel", pk::LevelKind::CoinLevel},
                              {"RescueLevel", pk::LevelKind::RescueLevel},
                              {"BossLevel", pk::LevelKind::BossLevel}});
