#pragma once
#include <string>
#include <variant>

namespace pk {

enum class EventID { UpdateData, TrialSkin, ChangeFlag, AddCoins, ActiveAudio };

const char* EventName(EventID id);

// An event's parameter: nothing, a float (AddCoins) or a bool (ActiveAudio).
using EventParam = std::variant<std::monostate, float, bool, int, std::string>;

}  // namespace pk
