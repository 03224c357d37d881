#pragma once
#include <map>
#include <string>
#include <vector>

namespace pk::bench {

struct ChildResult {
    int exitCode = -1;                         // or 128 + signal
    long peakRssKb = 0;                        // the child's peak resident memory
    std::string out;                           // its stdout
    std::string errTail;                       // the end of its stderr, for failures
    std::map<std::string, double> values;      // "key value" lines of its stdout
    double Get(const std::string& key) const;  // throws naming the key when missing
};

// Runs argv[0] with the arguments and extra environment entries ("NAME=value"), waits for it.
ChildResult RunChild(const std::vector<std::string>& argv, const std::vector<std::string>& env = {});

// This program's own path, for running its measuring mode in a child.
std::string SelfPath();

// A fresh empty folder under the temporary directory; removed by RemoveTree.
std::string MakeTempDir(const std::string& tag);
void RemoveTree(const std::string& path);

}  // namespace pk::bench
