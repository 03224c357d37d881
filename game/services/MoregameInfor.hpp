#pragma once
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <tuple>
#include <vector>

#include "engine/core/FieldCodec.hpp"

namespace pk {

// One of the maker's other games as the promotion record lists it.
struct MoregameInfor {
    std::string GameName;
    std::string IconLink;  // address of the icon picture
    std::string GameLink;  // the game's store page address, or its package id
    std::string FullLink;  // address of a full-screen picture; may be empty
    bool Feature = false;

    static auto Fields() {
        return std::make_tuple(
            Member("GameName", &MoregameInfor::GameName), Member("IconLink", &MoregameInfor::IconLink),
            Member("GameLink", &MoregameInfor::GameLink), Member("FullLink", &MoregameInfor::FullLink),
            Member("Feature", &MoregameInfor::Feature));
    }
    bool operator==(const MoregameInfor&) const = default;
};

// The promotion record: {"Moregames": [{"GameName": ..., "IconLink": ..., "GameLink": ...,
// "FullLink": ..., "Feature": true}, ...]}.
struct MoregameInfors {
    std::vector<MoregameInfor> Moregames;

    // A record lists at most this many games and keeps texts this short: a wrong or hostile
    // record cannot flood the home screen or memory.
    static constexpr size_t kMaxGames = 50;
    static constexpr size_t kMaxText = 2048;

    static auto Fields() { return std::make_tuple(Member("Moregames", &MoregameInfors::Moregames)); }
    nlohmann::ordered_json ToJson() const;
    // Reads a record text. The whole record is refused (false, why says what was wrong) when
    // it is not JSON, not an object, has no "Moregames" list, or a game that is not an
    // object with a name and a link, or a field of the wrong type or length. Unknown keys are
    // ignored.
    static bool Parse(const std::string& text, MoregameInfors& out, std::string& why);
    bool operator==(const MoregameInfors&) const = default;
};

}  // namespace pk
