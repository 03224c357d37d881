/*
 * Builds rig skin names and checks the skin tables at compile time.
 */
#include "game/core/Skin.hpp"

#include "game/core/GameConfig.hpp"

namespace pk {

static_assert(Skin::Count == GameConfig::skinCost.size(), "every skin has a price");
static_assert(Skin(Skin::Count - 1).SeparateRig() == Skin::RigCount - 1, "the last skin has the last rig");

std::string Skin::RigName() const {
    if (!IsRigSkin()) return "";
    // Two digits with a leading zero: index 7 gives "skin_07".
    return std::string("skin_") + static_cast<char>('0' + index_ / 10) + static_cast<char>('0' + index_ % 10);
}

}  // namespace pk
