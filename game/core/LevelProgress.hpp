#pragma once
#include <optional>
#include <string>
#include <vector>

#include "engine/core/FieldCodec.hpp"

namespace pk {

class Random;

enum class LevelType { Rescue, Boss, Coin, Bonus };
const char* LevelTypeName(LevelType t);

// The two looks a level and its loading screen come in (a level names its own in
// SetupLevel.typeMap with the same two names).
enum class LevelTheme { Jungle, Factory };
const char* LevelThemeName(LevelTheme t);

// One catalogue entry.
struct LevelProgress {
    std::string scene;  // "Level_" + at least two digits
    LevelType levelType = LevelType::Coin;
    std::string iconLevel;  // sprite shown on the level progress bar
    bool customIcon = false;
    // The loading screen's look for this level; without it the scene number decides.
    std::optional<LevelTheme> typeMap = std::nullopt;
};

// The level catalogue "LevelProgress" (content/LevelProgress.json), in play order.
struct LevelProgressData {
    std::vector<LevelProgress> levels;
    std::string iconCoin;

    // Reads the catalogue; on bad data returns false with a message naming the entry and key.
    bool Load(const std::string& path, std::string& error);
    bool Save(const std::string& path, std::string& error) const;

    // Authoring tools (run while building the game, see `pebble-knight --catalogue`).
    void UpdateSceneName();
    // Appends 14 random copies of entries 2..74 (not the reserved 14, 29, 44, 59, 74) and then
    // a copy of reserved entry which (1..5 -> 14, 29, 44, 59, 74). Returns false, changing
    // nothing, when the catalogue is too short to copy from.
    bool CreateRandom(int which, Random& random, std::string* error = nullptr);
};

}  // namespace pk

PK_ENUM_NAMES(pk::LevelType, {{"Rescue", pk::LevelType::Rescue},
                              {"Boss", pk::LevelType::Boss},
                              {"Coin", pk::LevelType::Coin},
                              {"Bonus", pk::LevelType::Bonus}});
PK_ENUM_NAMES(pk::LevelTheme, {{"Jungle", pk::LevelTheme::Jungle}, {"Factory", pk::LevelTheme::Factory}});
