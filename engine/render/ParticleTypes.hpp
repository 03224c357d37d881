/*
 * Value types that describe particle emission, with the codecs that read them from JSON. A range
 * may be written as one number or as a pair, and a burst as an object whose keys are all optional.
 * Bad input is reported through the load context, which carries the name of the field being read.
 */
#pragma once
#include <string>

#include "engine/core/FieldCodec.hpp"
#include "engine/core/Random.hpp"

namespace pk {

// A value picked at random between min and max for each particle (equal = constant).
struct FloatRange {
    float min = 0, max = 0;
    constexpr FloatRange() = default;
    constexpr FloatRange(float v) : min(v), max(v) {}
    constexpr FloatRange(float lo, float hi) : min(lo), max(hi) {}
    // A constant range draws nothing from the random stream, so making a range constant shifts the
    // values picked after it.
    float Pick(Random& r) const { return min == max ? min : r.Range(min, max); }
    // Compares both ends because Read keeps a pair in the order given: [5, 2] yields 5.
    float Largest() const { return min > max ? min : max; }
};

// count particles at time seconds into each cycle; cycles times (0 = every cycle, forever),
// interval seconds apart.
struct ParticleBurst {
    float time = 0;
    int minCount = 10, maxCount = 10;
    int cycles = 1;
    float interval = 0.01f;
};

enum class ParticleShape { Point, Circle, Cone, Box };
enum class SimulationSpace { Local, World };

template <>
struct FieldCodec<FloatRange> {
    static void Read(const nlohmann::json& j, FloatRange& v, LoadContext& c) {
        if (j.is_number()) {
            v = FloatRange(j.get<float>());
            return;
        }
        if (j.is_array() && j.size() == 2 && j[0].is_number() && j[1].is_number()) {
            v = FloatRange(j[0].get<float>(), j[1].get<float>());
            return;
        }
        c.Fail("expected a number or [min, max]");
    }
};

template <>
struct FieldCodec<ParticleBurst> {
    static void Read(const nlohmann::json& j, ParticleBurst& v, LoadContext& c) {
        if (!j.is_object()) c.Fail("expected a burst {\"time\": s, \"count\": n}");
        // Starts from the defaults, so keys left out do not keep old values: {"time": 1} means 10
        // particles, one cycle.
        v = ParticleBurst{};
        std::string base = c.field;
        for (auto& [k, val] : j.items()) {
            // Errors then name the exact key, such as "base.count"; the plain name is put back
            // after the loop.
            c.field = base + "." + k;
            if (k == "time") {
                FieldCodec<float>::Read(val, v.time, c);
                if (v.time < 0) c.Fail("must not be negative");
            } else if (k == "count") {
                if (val.is_array()) {
                    if (val.size() != 2 || !val[0].is_number_integer() || !val[1].is_number_integer())
                        c.Fail("expected a count or [min, max]");
                    v.minCount = val[0].get<int>();
                    v.maxCount = val[1].get<int>();
                } else {
                    FieldCodec<int>::Read(val, v.minCount, c);
                    v.maxCount = v.minCount;
                }
                // Checks both forms of count: 0 and [3, 3] pass, while -1 and [5, 2] fail.
                if (v.minCount < 0 || v.maxCount < v.minCount) c.Fail("counts must be 0 or more, min before max");
            } else if (k == "cycles") {
                FieldCodec<int>::Read(val, v.cycles, c);
                if (v.cycles < 0) c.Fail("must not be negative");
            } else if (k == "interval") {
                FieldCodec<float>::Read(val, v.interval, c);
                if (v.interval <= 0) c.Fail("must be above 0");
            } else {
                c.Fail("unknown burst key (time, count, cycles, interval)");
            }
        }
        c.field = base;
    }
};

}  // namespace pk
