#pragma once
#include <array>
#include <cstddef>
#include <string>
#include <utility>

namespace pk {

// A character skin by its index, as the save store keeps it ("SelectedSkin", "Skin<N>") and
// the shop prices it (GameConfig::skinCost). Indices 0..18 dress the normal rig in the skin
// "skin_NN"; 19, 20 and 21 are characters with a rig of their own, separate rigs 1..3. Arrays
// of rigs (the player's, the end panel's, the revive page's) hold the normal rig at 0, so
// SeparateRig() indexes them for every skin.
//
// What a skin is drawn with is its Kind; a new way of showing one comes in as another kind
// with its own indices, so callers ask the kind rather than compare indices.
class Skin {
public:
    enum class Kind { RigSkin, SeparateRig };

    static constexpr int Count = 22;
    static constexpr int RigCount = 4;  // the normal rig and the three separate ones

    // An index outside 0..Count-1 (a damaged or hand-edited save) is skin 0, the starting one.
    constexpr explicit Skin(int index) : index_(IsValid(index) ? index : 0) {}
    static constexpr bool IsValid(int index) { return index >= 0 && index < Count; }
    // Every skin, in index order.
    static constexpr std::array<Skin, Count> All() { return Make(std::make_index_sequence<Count>{}); }

    constexpr int index() const { return index_; }
    constexpr Kind kind() const { return index_ < kRigSkins ? Kind::RigSkin : Kind::SeparateRig; }
    // Drawn as a skin of the normal rig.
    constexpr bool IsRigSkin() const { return kind() == Kind::RigSkin; }
    // The normal rig's skin to show: "skin_07"; "" for a character with a rig of its own.
    std::string RigName() const;
    // The rig that shows it: 0 the normal rig, 1..3 the separate rigs of skins 19..21.
    constexpr int SeparateRig() const { return IsRigSkin() ? 0 : index_ - kRigSkins + 1; }

    constexpr bool operator==(const Skin&) const = default;

private:
    static constexpr int kRigSkins = 19;
    template <std::size_t... I>
    static constexpr std::array<Skin, Count> Make(std::index_sequence<I...>) {
        return {Skin(static_cast<int>(I))...};
    }
    int index_;
};

}  // namespace pk
