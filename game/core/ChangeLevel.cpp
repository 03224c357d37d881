/*
 * Writes a typed level or extra coins straight into GameData; only the coin path posts UpdateData.
 */
#include "game/core/ChangeLevel.hpp"

#include <cerrno>
#include <cstdlib>

#include "engine/core/Log.hpp"
#include "engine/ui/Label.hpp"
#include "game/core/EventDispatcher.hpp"
#include "game/core/GameData.hpp"

namespace pk {

PK_REGISTER_COMPONENT(ChangeLevel, [](TypeBuilder<ChangeLevel>& t) {
    t.Field("input", &ChangeLevel::input).Field("text", &ChangeLevel::text);
});

bool ChangeLevel::Apply(const std::string& typed) {
    Log::Info(typed);
    char* end = nullptr;
    errno = 0;
    // The whole text must be consumed: "12" passes, "12a" leaves end on 'a' and is refused. errno
    // catches numbers too large for a long.
    long n = std::strtol(typed.c_str(), &end, 10);
    if (typed.empty() || *end != '\0' || errno != 0) {
        Log::Warning("ChangeLevel: \"" + typed + "\" is not a level number; nothing changed");
        return false;
    }
    // A number outside 0 to 299 is still accepted but stores 0, so 300 gives level 0.
    GameData::SetCurrentLevel(n >= 0 && n <= 299 ? static_cast<int>(n) : 0);
    return true;
}

void ChangeLevel::Change() { Apply(input ? input->text : text); }

void ChangeLevel::CongCoin() {
    GameData::SetCoin(GameData::Coin() + 10000);
    PostEvent(this, EventID::UpdateData);
}

}  // namespace pk
