#pragma once
#include <string>
#include <string_view>

#include "engine/core/FieldCodec.hpp"

namespace pk {

// Renderers draw in the order of their sorting layer, then their order within it. The named
// layers run back to front: Background, Default, Foreground, Player, UI. Scene files may also
// give the layer as a number, which sorts as that rank.
struct SortingLayer {
    int rank = 1;  // Default

    static constexpr int kBackground = 0, kDefault = 1, kForeground = 2, kPlayer = 3, kUi = 4;
    // -1 for an unknown name.
    static int RankOf(std::string_view name);
    static SortingLayer Named(std::string_view name);  // throws std::invalid_argument when unknown
    // The layer's name, or its number for a rank without one.
    std::string Name() const;
    static std::string AllNames();
    bool operator==(const SortingLayer&) const = default;
};

template <>
struct FieldCodec<SortingLayer> {
    static void Read(const nlohmann::json& j, SortingLayer& v, LoadContext& c) {
        if (j.is_number_integer()) {
            v.rank = j.get<int>();
            return;
        }
        if (!j.is_string()) c.Fail("expected a sorting layer name or number");
        int rank = SortingLayer::RankOf(j.get<std::string>());
        if (rank < 0)
            c.Fail("unknown sorting layer \"" + j.get<std::string>() + "\" (one of: " + SortingLayer::AllNames() + ")");
        v.rank = rank;
    }
};

}  // namespace pk
