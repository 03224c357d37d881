/*
 * Maps sorting layer names to ranks and back through one ordered table, in which a name's index is
 * its rank. Named rests on RankOf and throws where that returns -1.
 */
#include "engine/render/SortingLayer.hpp"

#include <array>
#include <stdexcept>

namespace pk {
namespace {
// The order must match kBackground to kUi in the class: "Player" at index 3 is kPlayer.
constexpr std::array<std::string_view, 5> kNames{"Background", "Default", "Foreground", "Player", "UI"};
}

int SortingLayer::RankOf(std::string_view name) {
    for (size_t i = 0; i < kNames.size(); ++i)
        if (kNames[i] == name) return static_cast<int>(i);
    return -1;
}

SortingLayer SortingLayer::Named(std::string_view name) {
    int r = RankOf(name);
    if (r < 0) throw std::invalid_argument("unknown sorting layer \"" + std::string(name) + "\"");
    return SortingLayer{r};
}

std::string SortingLayer::Name() const {
    // A rank read as a number can lie outside the table; 12 gives "12".
    if (rank >= 0 && rank < static_cast<int>(kNames.size())) return std::string(kNames[rank]);
    return std::to_string(rank);
}

std::string SortingLayer::AllNames() {
    std::string all;
    for (auto n : kNames) all += (all.empty() ? "" : ", ") + std::string(n);
    return all;
}

}  // namespace pk
