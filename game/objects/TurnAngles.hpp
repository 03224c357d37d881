#pragma once
#include <cmath>

#include "engine/core/FieldCodec.hpp"

namespace pk {

// An Euler-angle triple as level designers write it, [x, y, z] in degrees. Our world is flat,
// so only turns about z are meaningful; the loader refuses x or y turns rather than quietly
// dropping them.
struct TurnAngles {
    float x = 0, y = 0, z = 0;
};

template <>
struct FieldCodec<TurnAngles> {
    static void Read(const nlohmann::json& j, TurnAngles& v, LoadContext& c) {
        if (j.is_number()) {
            v = {0, 0, j.get<float>()};
            return;
        }
        if (!j.is_array() || j.size() != 3 || !j[0].is_number() || !j[1].is_number() || !j[2].is_number())
            c.Fail("expected Euler angles [x, y, z] in degrees (or just z)");
        TurnAngles a{j[0].get<float>(), j[1].get<float>(), j[2].get<float>()};
        if (std::fabs(a.x) > 1e-4f || std::fabs(a.y) > 1e-4f)
            c.Fail("only turns about z are supported; x and y must be 0");
        v = a;
    }
};

}  // namespace pk
