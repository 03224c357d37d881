/*
 * Checks JSON numbers before they become int, float or double fields, and builds error text naming
 * the file, object, component and field. A value that fails throws SceneError through
 * LoadContext::Fail, so a reader returns only what its type can hold.
 */
#include "engine/core/FieldCodec.hpp"

#include <cfloat>
#include <climits>
#include <cmath>

namespace pk {

std::string LoadContext::Where() const {
    std::string s = file;
    if (!object.empty()) s += ": object \"" + object + "\"";
    if (!component.empty()) s += ": component \"" + component + "\"";
    if (!field.empty()) s += ": field \"" + field + "\"";
    return s;
}

void LoadContext::Fail(const std::string& what) const { throw SceneError(Where() + ": " + what); }

int ReadIntValue(const nlohmann::json& j, LoadContext& c) {
    if (!j.is_number_integer()) c.Fail("expected an integer");
    // Unsigned values are compared as unsigned: 18446744073709551615 read as long long would
    // become -1 and pass the signed range test.
    if (j.is_number_unsigned()) {
        if (j.get<unsigned long long>() > static_cast<unsigned long long>(INT_MAX))
            c.Fail("the integer " + j.dump() + " is too large for this field");
    } else if (long long n = j.get<long long>(); n < INT_MIN || n > INT_MAX) {
        c.Fail("the integer " + j.dump() + " is too large for this field");
    }
    return j.get<int>();
}

double ReadDoubleValue(const nlohmann::json& j, LoadContext& c) {
    if (!j.is_number()) c.Fail("expected a number");
    const double d = j.get<double>();
    if (!std::isfinite(d) || std::fabs(d) >= DBL_MAX) c.Fail("the number is too large for this field");
    return d;
}

float ReadFloatValue(const nlohmann::json& j, LoadContext& c) {
    const double d = ReadDoubleValue(j, c);
    // Tested before the cast, since 1e39 is a valid double but exceeds FLT_MAX, about 3.4e38.
    if (std::fabs(d) > FLT_MAX) c.Fail("the number " + j.dump() + " is too large for this field");
    return static_cast<float>(d);
}

}  // namespace pk
