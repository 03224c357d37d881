#pragma once
#include <string>

namespace pk {

// The texts the coin and lives displays show.
struct NumberText {
    // 3,000,000,000 -> "3B", 1,234,567 -> "1.23M", 999,999 -> "999999". Billions keep up to
    // three decimals, millions two; a half in the last kept decimal rounds away from zero.
    static std::string Compact(float v);
    // A whole value without decimals; other values in their shortest form.
    static std::string Plain(double v);
    // A gain as it is shown on a reward: "+1200".
    static std::string Signed(int v);
    // What a lives display shows for a stored count: one more than stored (the life being
    // played), or "99+" once that reaches 100.
    static std::string Lives(int lives);
};

}  // namespace pk
