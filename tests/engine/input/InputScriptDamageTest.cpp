/*
 * Feeds the input script parser two good lines and two damaged ones, and checks that each damaged
 * line is reported by number while the good ones still become events.
 */
#include <gtest/gtest.h>

#include "engine/input/InputScript.hpp"

namespace pk {
namespace {

TEST(InputScriptDamage, EveryBadLineGetsItsOwnMessageAndTheRestIsRead) {
    const std::string deep = std::string(200000, '[') + std::string(200000, ']');
    const std::string text =
        "{\"t\": 0.5, \"down\": \"left\"}\n"
        "{\"t\": 1, \"down\": " +
        deep +
        "}\n"
        "{\"t\": 1e999, \"down\": \"left\"}\n"
        "{\"t\": 2, \"up\": \"left\"}\n";
    InputScript s = InputScript::Parse(text, "soak.jsonl");
    ASSERT_EQ(s.errors.size(), 2u);
    // The enclosing object counts as a level too: 1 + 200000 = 200001.
    EXPECT_NE(s.errors[0].find("soak.jsonl:2: nested 200001 levels deep"), std::string::npos) << s.errors[0];
    EXPECT_NE(s.errors[1].find("soak.jsonl:3: not valid JSON"), std::string::npos) << s.errors[1];
    EXPECT_EQ(s.events.size(), 2u);
}

}  // namespace
}  // namespace pk
