/*
 * Keeps one index per run. A negative one means following the saved current level, so Set stores
 * -5 as -1, while 0 is a real level.
 */
#include "game/core/PlayedLevel.hpp"

#include "engine/run/RunContext.hpp"
#include "game/core/GameData.hpp"

namespace pk {

int PlayedLevel::Get() {
    int index = RunService<Record>().index;
    return index >= 0 ? index : GameData::CurrentLevel();
}

void PlayedLevel::Set(int index) { RunService<Record>().index = index < 0 ? -1 : index; }

void PlayedLevel::Clear() { RunService<Record>().index = -1; }

bool PlayedLevel::IsCurrent() { return Get() == GameData::CurrentLevel(); }

}  // namespace pk
