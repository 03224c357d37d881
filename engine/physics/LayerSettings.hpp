#pragma once
#include <array>
#include <cstdint>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <vector>

namespace pk {

// Layer names and which layers collide, from content/layers.json:
//   {"layers": ["Default", "Player", ...], "ignore": [["Player", "UI"], ["UI", "*"]]}
// Every pair collides unless listed under "ignore"; "*" stands for every layer.
struct LayerSettings {
    static constexpr int kMaxLayers = 32;
    std::vector<std::string> names{"Default"};
    std::array<uint32_t, kMaxLayers> collides{};  // bit b of collides[a]: a and b collide

    LayerSettings() { collides.fill(~0u); }
    // Throws SceneError naming the file and the entry on bad data.
    static LayerSettings Parse(const nlohmann::json& doc, const std::string& file);
    static LayerSettings Load(const std::string& path);
    void SetCollides(int a, int b, bool on);
    bool Collides(int a, int b) const;
};

}  // namespace pk
