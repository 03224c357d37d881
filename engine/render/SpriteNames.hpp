#pragma once
#include <cstdint>
#include <string>
#include <string_view>

namespace pk {

// Sprite names ("group/name") interned to small dense ids, so per-frame draw items carry an
// integer instead of a string. Id 0 means "no sprite". Ids live for the whole process.
using SpriteId = uint32_t;

class SpriteNames {
public:
    static SpriteId Intern(std::string_view name);
    // 0 when the name was never interned.
    static SpriteId Find(std::string_view name);
    // "" for 0 or an unknown id.
    static const std::string& Name(SpriteId id);
    static SpriteId count();  // one past the highest id handed out
};

}  // namespace pk
