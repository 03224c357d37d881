#pragma once
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <string_view>

namespace pk {

// The deepest nesting of arrays and objects any JSON the game reads may have. Copying,
// printing and loading a value recurse once per level, so a file nested a million deep
// would overflow the stack; no content of ours comes near this.
constexpr int kMaxJsonDepth = 100;

// Parses text as one JSON value. False, with why set ("not valid JSON: <the parser's
// message>", "nested 300 levels deep (at most 100 are read)"), for text that is not JSON,
// nests too deep or holds a number no double can hold (1e999). Never throws.
bool ParseJson(std::string_view text, nlohmann::json& out, std::string& why);
bool ParseJson(std::string_view text, nlohmann::ordered_json& out, std::string& why);

// The deepest nesting of arrays and objects in text (strings skipped), without parsing it.
int JsonNesting(std::string_view text);

}  // namespace pk
