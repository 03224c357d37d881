#include "game/meta/NumberText.hpp"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace pk {
namespace {

// |v| / 10^shift rounded to `decimals` places (half away from zero), sign kept, with trailing
// zeros and a bare point dropped. Whole values are rounded in integers so that 1,234,500
// rounds the way it reads rather than the way its binary quotient happens to fall.
std::string Scaled(double v, int shift, int decimals) {
    bool negative = v < 0;
    double a = std::fabs(v);
    int64_t unit = 1;
    for (int i = 0; i < shift - decimals; ++i) unit *= 10;
    int64_t kept;  // the value in units of the last kept decimal
    if (a < 9e18 && a == std::floor(a)) {
        auto n = static_cast<int64_t>(a);
        kept = (n + unit / 2) / unit;
    } else {
        kept = static_cast<int64_t>(std::floor(a / static_cast<double>(unit) + 0.5));
    }
    int64_t scale = 1;
    for (int i = 0; i < decimals; ++i) scale *= 10;
    int64_t whole = kept / scale, frac = kept % scale;
    std::string out;
    if (negative && kept != 0) out.push_back('-');
    out += std::to_string(whole);
    if (frac != 0) {
        char digits[24];
        std::snprintf(digits, sizeof digits, "%0*lld", decimals, static_cast<long long>(frac));
        std::string f = digits;
        while (!f.empty() && f.back() == '0') f.pop_back();
        out += "." + f;
    }
    return out;
}

}  // namespace

std::string NumberText::Compact(float value) {
    // The float is read as its shortest decimal form (1234500000f is stored as 1234499968 but
    // reads "1.2345e+09"), so it rounds the way it is written.
    char digits[32];
    auto end = std::to_chars(digits, digits + sizeof digits - 1, value, std::chars_format::scientific).ptr;
    *end = '\0';
    double v = std::strtod(digits, nullptr);
    if (v > 1e9 || v < -1e9) return Scaled(v, 9, 3) + "B";
    if (v > 999999 || v < -999999) return Scaled(v, 6, 2) + "M";
    return Plain(v);
}

std::string NumberText::Plain(double v) {
    if (std::isfinite(v) && v == std::floor(v) && std::fabs(v) < 9e18) return std::to_string(static_cast<int64_t>(v));
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.7g", v);
    return buf;
}

std::string NumberText::Signed(int v) {
    std::string s = v < 0 ? "" : "+";  // appended, not concatenated: GCC 12 warns on "+" + string
    s += std::to_string(v);
    return s;
}

std::string NumberText::Lives(int lives) {
    int64_t shown = static_cast<int64_t>(lives) + 1;
    return shown >= 100 ? "99+" : std::to_string(shown);
}

}  // namespace pk
