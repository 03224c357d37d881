/*
 * Reads, writes and edits the level catalogue. Load turns the JSON file into entries and reports
 * bad data through its error text; Save writes the same keys back, so the two must change together
 * when an entry gains a field. UpdateSceneName and CreateRandom change only the entries in memory,
 * so their result reaches the file only through a later Save.
 */
#include "game/core/LevelProgress.hpp"

#include <array>
#include <cstdio>
#include <fstream>
#include <nlohmann/json.hpp>

#include "engine/core/Random.hpp"
#include "engine/core/ReplaceFile.hpp"
#include "engine/core/SceneManager.hpp"

namespace pk {

using nlohmann::json;

const char* LevelTypeName(LevelType t) {
    switch (t) {
        case LevelType::Rescue:
            return "Rescue";
        case LevelType::Boss:
            return "Boss";
        case LevelType::Coin:
            return "Coin";
        case LevelType::Bonus:
            return "Bonus";
    }
    // Reached only by a value outside the enumerators; it falls back to the type a new entry
    // starts with.
    return "Coin";
}

const char* LevelThemeName(LevelTheme t) { return t == LevelTheme::Factory ? "Factory" : "Jungle"; }

bool LevelProgressData::Load(const std::string& path, std::string& error) {
    try {
        json doc = ReadJsonFile(path);
        if (!doc.is_object() || !doc.contains("levels") || !doc["levels"].is_array()) {
            error = path + ": expected {\"iconCoin\": ..., \"levels\": [...]}";
            return false;
        }
        // Entries gather here first, so a bad entry ends the load with the previous levels still
        // in place.
        std::vector<LevelProgress> out;
        size_t i = 0;
        for (auto& e : doc["levels"]) {
            LoadContext ctx;
            ctx.file = path;
            // Counted from 0, as catalogue indices are: the first entry is reported as levels[0].
            ctx.object = "levels[" + std::to_string(i++) + "]";
            if (!e.is_object()) ctx.Fail("an entry must be an object");
            LevelProgress lp;
            for (auto it = e.begin(); it != e.end(); ++it) {
                ctx.field = it.key();
                if (it.key() == "scene")
                    FieldCodec<std::string>::Read(*it, lp.scene, ctx);
                else if (it.key() == "levelType")
                    FieldCodec<LevelType>::Read(*it, lp.levelType, ctx);
                else if (it.key() == "iconLevel")
                    FieldCodec<std::string>::Read(*it, lp.iconLevel, ctx);
                else if (it.key() == "customIcon")
                    FieldCodec<bool>::Read(*it, lp.customIcon, ctx);
                else if (it.key() == "typeMap") {
                    // Checked before the codec runs, so that a number or null gets a message
                    // listing the accepted names.
                    if (!it->is_string()) ctx.Fail("expected \"Jungle\" or \"Factory\"");
                    LevelTheme theme;
                    FieldCodec<LevelTheme>::Read(*it, theme, ctx);
                    lp.typeMap = theme;
                } else
                    ctx.Fail("unknown key");
            }
            // The loop left the last key read in the context, so the field is set again for the
            // message to name the right one.
            ctx.field = "scene";
            // The scene is the one key an entry must have; an empty name counts as missing. Other
            // absent keys keep the struct's defaults.
            if (lp.scene.empty()) ctx.Fail("missing scene name");
            out.push_back(std::move(lp));
        }
        levels = std::move(out);
        iconCoin = doc.value("iconCoin", std::string());
        return true;
    } catch (const SceneError& e) {
        error = e.what();
        return false;
    } catch (const json::exception& e) {
        error = path + ": " + e.what();
        return false;
    }
}

bool LevelProgressData::Save(const std::string& path, std::string& error) const {
    // The ordered variant writes keys in the order they are added; plain json would sort them by
    // name.
    nlohmann::ordered_json doc;
    doc["iconCoin"] = iconCoin;
    doc["levels"] = nlohmann::ordered_json::array();
    for (auto& l : levels) {
        nlohmann::ordered_json e = {{"scene", l.scene},
                                    {"levelType", LevelTypeName(l.levelType)},
                                    {"iconLevel", l.iconLevel},
                                    {"customIcon", l.customIcon}};
        // Left out when unset, so that loading the file again gives an entry without a theme of
        // its own and not a forced Jungle.
        if (l.typeMap) e["typeMap"] = LevelThemeName(*l.typeMap);
        doc["levels"].push_back(std::move(e));
    }
    // With the replace handler, invalid UTF-8 in a name becomes a replacement character; the
    // default handler would throw out of Save.
    return ReplaceFile(path, doc.dump(2, ' ', false, nlohmann::ordered_json::error_handler_t::replace) + "\n", &error);
}

void LevelProgressData::UpdateSceneName() {
    // Touches at most the first 50 entries: index 0 becomes Level_01 and index 49 Level_50. Their
    // customIcon and typeMap stay as they were.
    for (size_t i = 0; i < levels.size() && i < 50; ++i) {
        char name[32];
        std::snprintf(name, sizeof name, "Level_%02zu", i + 1);
        levels[i].scene = name;
        levels[i].levelType = LevelType::Coin;
        levels[i].iconLevel = iconCoin;
    }
}

bool LevelProgressData::CreateRandom(int which, Random& random, std::string* error) {
    static constexpr std::array<int, 5> kReserved{14, 29, 44, 59, 74};
    if (which < 1 || which > 5) {
        if (error) *error = "CreateRandom takes 1 to 5";
        return false;
    }
    // 74 is the highest index copied below, so 75 entries are the fewest that keep each lookup in
    // range.
    if (levels.size() < 75) {
        if (error)
            *error = "the catalogue needs at least 75 entries to copy from, it has " + std::to_string(levels.size());
        return false;
    }
    // Copies are collected apart from levels, because inserting a vector's own elements as a range
    // into itself is not allowed.
    std::vector<LevelProgress> block;
    while (block.size() < 14) {
        // A reserved index is drawn again, so the loop may run more than 14 times. Nothing stops
        // the same entry from being picked twice.
        int idx = random.Range(2, 75);
        bool reserved = false;
        for (int r : kReserved) reserved |= (idx == r);
        if (!reserved) block.push_back(levels[static_cast<size_t>(idx)]);
    }
    // The reserved copy closes the block of 15: which = 3 takes kReserved[2], entry 44. On a
    // catalogue of 75 the block fills 75 to 89, with that copy at 89.
    block.push_back(levels[static_cast<size_t>(kReserved[static_cast<size_t>(which - 1)])]);
    levels.insert(levels.end(), block.begin(), block.end());
    return true;
}

}  // namespace pk
