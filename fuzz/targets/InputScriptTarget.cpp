/*
 * Feeds the bytes to the input script parser and drops the result.
 */
#include "engine/input/InputScript.hpp"
#include "fuzz/targets/FuzzTargets.hpp"

namespace pk::fuzz {

void InputScript(std::string_view bytes) {
    pk::InputScript s = pk::InputScript::Parse(std::string(bytes), "fuzz.jsonl");
    (void)s;
}

}  // namespace pk::fuzz
