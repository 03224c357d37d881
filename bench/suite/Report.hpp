#pragma once
#include <string>

namespace pk::bench {

// One line of the suite's table, written to stdout as tab-separated fields that
// tools/bench.sh gathers into one table: figure, value, goal, verdict ("met", "MISSED" or "").
// Figures are never turned into a failing exit status: a missed goal is only reported.
void Row(const std::string& figure, const std::string& value, const std::string& goal = "",
         const std::string& verdict = "");
// A heading line of the table.
void Section(const std::string& title);
// A named value other steps of tools/bench.sh read (the busiest level, ...).
void Fact(const std::string& key, const std::string& value);

std::string Fixed(double v, int decimals);
std::string Ratio(double v, int decimals = 2);  // "1.23x"
std::string Verdict(bool met);
// Goals of the form "value at most" / "at least".
std::string AtMost(double value, double goal);
std::string AtLeast(double value, double goal);

}  // namespace pk::bench
