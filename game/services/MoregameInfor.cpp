/*
 * Converts the list of promoted games to and from JSON text. Parse checks the record step by step,
 * fills a local copy and stops at the first fault with a reason in why. ToJson writes the same
 * keys that Parse reads, so a built-in list can stand where a remote record is expected.
 */
#include "game/services/MoregameInfor.hpp"

#include <nlohmann/json.hpp>

#include "engine/core/JsonText.hpp"

namespace pk {

nlohmann::ordered_json MoregameInfors::ToJson() const {
    nlohmann::ordered_json games = nlohmann::ordered_json::array();
    for (const MoregameInfor& g : Moregames)
        games.push_back({{"GameName", g.GameName},
                         {"IconLink", g.IconLink},
                         {"GameLink", g.GameLink},
                         {"FullLink", g.FullLink},
                         {"Feature", g.Feature}});
    // The inner pair starts with a string, so the library builds an object with one key and not a
    // nested array.
    return {{"Moregames", std::move(games)}};
}

bool MoregameInfors::Parse(const std::string& text, MoregameInfors& out, std::string& why) {
    nlohmann::json j;
    if (!ParseJson(text, j, why)) return false;
    if (!j.is_object()) {
        why = "not a JSON object";
        return false;
    }
    auto list = j.find("Moregames");
    if (list == j.end() || !list->is_array()) {
        why = "no \"Moregames\" list";
        return false;
    }
    // Exactly 50 games pass; 51 refuse the whole record, which is not cut short.
    if (list->size() > kMaxGames) {
        why = "lists " + std::to_string(list->size()) + " games, more than " + std::to_string(kMaxGames);
        return false;
    }
    MoregameInfors read;
    for (size_t i = 0; i < list->size(); ++i) {
        const nlohmann::json& g = (*list)[i];
        // Counted from 1 for the message: index 0 is reported as "game 1".
        const std::string at = "game " + std::to_string(i + 1);
        if (!g.is_object()) {
            why = at + " is not an object";
            return false;
        }
        MoregameInfor game;
        // Reads one text field. A missing or null optional key counts as success and leaves the
        // field empty; each false return sets why first.
        auto text = [&](const char* key, std::string& field, bool required) {
            auto it = g.find(key);
            if (it == g.end() || it->is_null()) {
                if (required) why = at + " has no \"" + key + "\"";
                return !required;
            }
            if (!it->is_string()) {
                why = at + ": \"" + key + "\" should be text but is " + std::string(it->type_name());
                return false;
            }
            field = it->get<std::string>();
            // size() counts bytes, so 1000 characters of three bytes each are 3000 and too long.
            if (field.size() > kMaxText) {
                why = at + ": \"" + key + "\" is " + std::to_string(field.size()) + " characters long";
                return false;
            }
            if (required && field.empty()) {
                why = at + ": \"" + key + "\" is empty";
                return false;
            }
            return true;
        };
        if (!text("GameName", game.GameName, true) || !text("GameLink", game.GameLink, true) ||
            !text("IconLink", game.IconLink, false) || !text("FullLink", game.FullLink, false))
            return false;
        // Missing or null leaves Feature false; the text "true" or the number 1 is refused.
        if (auto f = g.find("Feature"); f != g.end() && !f->is_null()) {
            if (!f->is_boolean()) {
                why = at + ": \"Feature\" should be true or false but is " + std::string(f->type_name());
                return false;
            }
            game.Feature = f->get<bool>();
        }
        read.Moregames.push_back(std::move(game));
    }
    // The only write to out, so a refused record leaves the caller's list as it was.
    out = std::move(read);
    return true;
}

}  // namespace pk
