/*
 * Turns game events into named analytics events and hands them to Analytics. The event methods all
 * end in Send, which adds the caller's details, the saved progress and the default values to the
 * event's own parameters. Progress and defaults are read from Prefs at that moment, so a value has
 * to be stored before the event that should carry it. A loss counter for each game type also lives
 * in Prefs: losses raise it, and a first win reports and clears it.
 */
#include "game/services/RUVOAnalytic.hpp"

#include <algorithm>
#include <charconv>

#include "engine/core/Log.hpp"
#include "engine/run/Prefs.hpp"
#include "game/services/Analytics.hpp"

namespace pk::RUVOPlugins {

namespace {
using P = AnalyticsParameter;
}

void RUVOAnalytic::Send(const std::string& name, AnalyticsParams own, const AnalyticsParams& details) {
    // The order is own parameters, details, game state, defaults. Nothing is merged on the way, so
    // a detail named like one of the others goes out beside it as a second entry.
    AnalyticsParams all = InsertCustomParams(std::move(own), details);
    all = InsertCustomParams(std::move(all), GetDetailGamestate());
    all = InsertCustomParams(std::move(all), GetDefaultParams());
    Analytics::Send(name, all);
}

void RUVOAnalytic::i_buttonClick(ChannelID channelID, ButtonID buttonID, const AnalyticsParams& details) {
    Send("i_button", {P::Text("sourceID", ToString(channelID)), P::Text("buttonID", ToString(buttonID))}, details);
}

void RUVOAnalytic::e_inGameCashflow(ChannelID channelID, GameCurrency currency, int value, GameEarnType type,
                                    const AnalyticsParams& details) {
    e_inGameCashflow(ToString(channelID), currency, value, type, details);
}

// Takes the source as plain text, for sources that have no ChannelID; the other overload converts
// its channel and ends here.
void RUVOAnalytic::e_inGameCashflow(const std::string& sourceID, GameCurrency currency, int value, GameEarnType type,
                                    const AnalyticsParams& details) {
    Send("e_inGameCashflow",
         {P::Text("sourceID", sourceID), P::Text("currency", ToString(currency)), P::Int("value", value),
          P::Text("type", ToString(type))},
         details);
}

void RUVOAnalytic::g_gamePlayed_Win(GameType gameType, int level, int passedLevelMax, const AnalyticsParams& details) {
    int total = 0;
    bool isFirstWin = false;
    // passedLevelMax has to be the value from before this win was recorded. With 4 passed and
    // level 5 won after 3 counted losses, the event carries isFirstWin 1 and a total of 3, and the
    // counter returns to 0. Winning level 3 again sends 0 for both and leaves the counter alone.
    if (passedLevelMax < level) {
        // Read before the next line clears it; the other way round the total would always be 0.
        total = GetTotalLoseOnFirstWin(gameType);
        SetTotalLoseOnFirstWin(gameType, 0);
        isFirstWin = true;
    }
    g_gamePlayed(gameType, level, GameResult::Win, isFirstWin, total, details);
}

void RUVOAnalytic::g_gamePlayed_Lose(GameType gameType, int level, int passedLevelMax, const AnalyticsParams& details) {
    if (passedLevelMax == level) SetTotalLoseOnFirstWin(gameType, GetTotalLoseOnFirstWin(gameType) + 1);
    // A loss sends -1 as its total, which keeps it apart from a win with no losses before it,
    // which sends 0.
    g_gamePlayed(gameType, level, GameResult::Lose, false, -1, details);
}

void RUVOAnalytic::g_gamePlayed(GameType gameType, int progressionValue, GameResult result, bool isFirstWin,
                                int totalLoseOnFistWin, const AnalyticsParams& details) {
    Send("g_gamePlayed",
         {P::Text("gameType", ToString(gameType)), P::Int("progressionValue", progressionValue),
          P::Text("result", ToString(result)), P::Int("isFirstWin", isFirstWin ? 1 : 0),
          P::Int("totalLoseOnFistWin", totalLoseOnFistWin)},
         details);
}

void RUVOAnalytic::i_offerBox(const std::string& offerID, OfferResult offerResult, const AnalyticsParams& details) {
    Send("i_offerBox", {P::Text("offerID", offerID), P::Text("offerResult", ToString(offerResult))}, details);
}

void RUVOAnalytic::i_offerBoxRewardVideo(const std::string& offerID, OfferResult offerResult,
                                         const AnalyticsParams& details) {
    i_offerBoxCustom(OfferType::RewardVideo, offerID, offerResult, details);
}

void RUVOAnalytic::i_offerBoxCustom(const std::string& offerID, OfferResult offerResult,
                                    const AnalyticsParams& details) {
    // Without an offer type this is the plain i_offerBox event; the overload below sends the same
    // event name with offerType added.
    i_offerBox(offerID, offerResult, details);
}

void RUVOAnalytic::i_offerBoxCustom(OfferType offerType, const std::string& offerID, OfferResult offerResult,
                                    const AnalyticsParams& details) {
    Send("i_offerBox",
         {P::Text("offerID", offerID), P::Text("offerResult", ToString(offerResult)),
          P::Text("offerType", ToString(offerType))},
         details);
}

void RUVOAnalytic::i_videoAds(const std::string& offerID, WatchAdResult watchAdResult, const AnalyticsParams& details) {
    Send("i_videoAds", {P::Text("offerID", offerID), P::Text("result", ToString(watchAdResult))}, details);
}

std::string RUVOAnalytic::TextOf(const DetailValue& value) {
    // std::visit needs an overload for each type DetailValue can hold, so a type added there needs
    // one here too.
    struct Visitor {
        std::string operator()(int v) const { return std::to_string(v); }
        std::string operator()(int64_t v) const { return std::to_string(v); }
        std::string operator()(double v) const {
            char buf[32];
            // Writes the shortest text that reads back as the same double, with a point whatever
            // the locale: 0.1 gives "0.1". The longest such text is 24 characters, so 32 are
            // enough. No terminator is written, hence the end taken from r.ptr.
            auto r = std::to_chars(buf, buf + sizeof buf, v);
            return std::string(buf, r.ptr);
        }
        std::string operator()(bool v) const { return v ? "True" : "False"; }
        std::string operator()(const std::string& v) const { return v; }
    };
    return std::visit(Visitor{}, value);
}

AnalyticsParams RUVOAnalytic::CreateDetailParameters(const std::vector<std::string>& keys,
                                                     const std::vector<DetailValue>& values) {
    if (keys.size() != values.size())
        pk::Log::Error("analytics details: " + std::to_string(keys.size()) + " keys but " +
                       std::to_string(values.size()) + " values; only the pairs are kept");
    AnalyticsParams out;
    // Three keys with two values give two parameters, and the third key is dropped after the error
    // above. Values go out as text, numbers included.
    size_t n = std::min(keys.size(), values.size());
    for (size_t i = 0; i < n; ++i) out.push_back(P::Text(keys[i], TextOf(values[i])));
    return out;
}

// sources is taken by value so that callers can move their list in and get it back extended
// without a copy.
AnalyticsParams RUVOAnalytic::InsertCustomParams(AnalyticsParams sources, const AnalyticsParams& target) {
    sources.insert(sources.end(), target.begin(), target.end());
    return sources;
}

AnalyticsParams RUVOAnalytic::GetDetailGamestate() {
    KeyValueStore& s = Prefs::Get();
    // With nothing saved yet, the level is reported as 1 and the other values as 0.
    return {P::Int("gs_softCurrencyGold", s.GetInt("CoinGame", 0)),
            P::Int("gs_reachMaxLevel", s.GetInt("CurrentLevel", 1)),
            P::Int("gs_sessionCount", s.GetInt("sessionCount", 0)),
            P::Double("gs_lastSessionTime", s.GetFloat("lastSessionTime", 0))};
}

AnalyticsParams RUVOAnalytic::GetDefaultParams() {
    KeyValueStore& s = Prefs::Get();
    return {P::Int("gs_version", s.GetInt("versionCtrl", 0)),
            P::Double("gs_onlineTimestamp", s.GetFloat("onlineTimestamp", 0))};
}

int RUVOAnalytic::GetTotalLoseOnFirstWin(GameType gameType) { return Prefs::Get().GetInt(TotalLoseKey(gameType), 0); }

void RUVOAnalytic::SetTotalLoseOnFirstWin(GameType gameType, int value) {
    Prefs::Get().SetInt(TotalLoseKey(gameType), value);
}

// Sends nothing itself: GetDefaultParams reads the same key and puts the number on later events as
// gs_version.
void RUVOAnalytic::SetVersion(int version) { Prefs::Get().SetInt("versionCtrl", version); }

}  // namespace pk::RUVOPlugins
