#pragma once
#include <cstdint>
#include <string>
#include <variant>
#include <vector>

namespace pk {

// One event parameter: enumerations travel as their member names (text), counters as
// integers, times as doubles.
struct AnalyticsParameter {
    using Value = std::variant<std::string, int64_t, double>;
    std::string name;
    Value value;

    static AnalyticsParameter Text(std::string n, std::string v) { return {std::move(n), std::move(v)}; }
    static AnalyticsParameter Int(std::string n, int64_t v) { return {std::move(n), v}; }
    static AnalyticsParameter Double(std::string n, double v) { return {std::move(n), v}; }
    bool operator==(const AnalyticsParameter&) const = default;
};

// An ordered parameter list; an absent list is simply an empty one.
using AnalyticsParams = std::vector<AnalyticsParameter>;

}  // namespace pk
