#pragma once
#include <initializer_list>
#include <string>
#include <string_view>

#include "engine/core/FieldCodec.hpp"

namespace pk {

// A set of layers as bits (bit n = layer n). Scene files write it as a list of layer names,
// ["Ground", "Platform"], or as a plain integer.
struct LayerMask {
    int value = 0;

    constexpr LayerMask() = default;
    constexpr LayerMask(int v) : value(v) {}
    constexpr operator int() const { return value; }
    constexpr bool Contains(int layer) const { return layer >= 0 && layer < 32 && ((value >> layer) & 1); }

    // Names the running engine does not know add nothing (with a warning).
    static int GetMask(std::initializer_list<std::string_view> names);
    static int NameToLayer(std::string_view name);  // -1 when unknown
    static std::string LayerToName(int layer);      // "" when unknown
};

constexpr int kAllLayers = ~0;

template <>
struct FieldCodec<LayerMask> {
    static void Read(const nlohmann::json& j, LayerMask& v, LoadContext& c);
};

}  // namespace pk
