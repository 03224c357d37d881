/*
 * Prints the suite's results as tab-separated lines whose first field is row, section or fact.
 * Each line is flushed at once, so a reader at the other end of a pipe gets it while later runs
 * are still going.
 */
#include "bench/suite/Report.hpp"

#include <cstdio>

namespace pk::bench {

void Row(const std::string& figure, const std::string& value, const std::string& goal, const std::string& verdict) {
    std::printf("row\t%s\t%s\t%s\t%s\n", figure.c_str(), value.c_str(), goal.c_str(), verdict.c_str());
    std::fflush(stdout);
}

void Section(const std::string& title) {
    std::printf("section\t%s\n", title.c_str());
    std::fflush(stdout);
}

void Fact(const std::string& key, const std::string& value) {
    std::printf("fact\t%s\t%s\n", key.c_str(), value.c_str());
    std::fflush(stdout);
}

std::string Fixed(double v, int decimals) {
    // Longer text would be cut to 63 characters.
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.*f", decimals, v);
    return buf;
}

std::string Ratio(double v, int decimals) { return Fixed(v, decimals) + "x"; }

std::string Verdict(bool met) { return met ? "met" : "MISSED"; }

// A value equal to the goal is met; NaN compares false and is MISSED.
std::string AtMost(double value, double goal) { return Verdict(value <= goal); }
std::string AtLeast(double value, double goal) { return Verdict(value >= goal); }

}  // namespace pk::bench
