#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.hpp"

namespace pk {

struct ShakePreset {
    std::string name;
    float magnitude = 1;                 // overall strength
    float roughness = 1;                 // noise speed: low sways, high jitters
    float fadeIn = 0;                    // seconds to full strength
    float fadeOut = 1;                   // seconds back to nothing
    Vec2 positionInfluence{0.1f, 0.1f};  // world units per unit of magnitude
    float rotationInfluence = 1;         // degrees per unit of magnitude
    bool sustained = false;              // a constant shake: runs until stopped
};

// The named shakes, read from content/shake_presets.json:
//   {"presets": {"Bump": {"magnitude": 1.2, "roughness": 6, "fadeIn": 0.05, "fadeOut": 0.35,
//                         "positionInfluence": [0.1, 0.15], "rotationInfluence": 0.5}}}
// magnitude, roughness, fadeIn and fadeOut are required; "sustained": true marks a constant
// shake. Unknown fields are errors, so that a misspelt one is not silently ignored.
class ShakePresets {
public:
    // On failure the set is left as it was and error names the file, preset and field.
    bool LoadFile(const std::string& path, std::string& error);
    bool LoadText(std::string_view text, const std::string& source, std::string& error);

    const ShakePreset* Find(std::string_view name) const;
    void Add(ShakePreset preset);  // replaces one of the same name
    std::vector<std::string> Names() const;
    std::vector<std::string> ConstantNames() const;

private:
    std::vector<ShakePreset> presets_;  // in file order
};

}  // namespace pk
