#pragma once
#include <cstdint>
#include <string>
#include <variant>
#include <vector>

#include "engine/core/Component.hpp"
#include "game/services/AnalyticsEnums.hpp"
#include "game/services/AnalyticsParameter.hpp"

namespace pk::RUVOPlugins {

// A value a caller puts in a detail list or a user property; sent as its text form.
using DetailValue = std::variant<int, int64_t, double, bool, std::string>;

// The publisher's structured events. Every event carries, in this order: its own
// parameters, the caller's details, the game state (coins, level, sessions, last session
// length) and the defaults (version, online minutes), all read from the store as it is
// logged. As a component it is the play-time tracker: online minutes and run lengths.
class RUVOAnalytic : public Component {
public:
    static void i_buttonClick(ChannelID channelID, ButtonID buttonID, const AnalyticsParams& details = {});
    static void e_inGameCashflow(ChannelID channelID, GameCurrency currency, int value, GameEarnType type,
                                 const AnalyticsParams& details = {});
    static void e_inGameCashflow(const std::string& sourceID, GameCurrency currency, int value, GameEarnType type,
                                 const AnalyticsParams& details = {});
    static void g_gamePlayed_Win(GameType gameType, int level, int passedLevelMax, const AnalyticsParams& details = {});
    static void g_gamePlayed_Lose(GameType gameType, int level, int passedLevelMax,
                                  const AnalyticsParams& details = {});
    static void g_gamePlayed(GameType gameType, int progressionValue, GameResult result, bool isFirstWin,
                             int totalLoseOnFistWin, const AnalyticsParams& details = {});
    static void i_offerBox(const std::string& offerID, OfferResult offerResult, const AnalyticsParams& details = {});
    static void i_offerBoxRewardVideo(const std::string& offerID, OfferResult offerResult,
                                      const AnalyticsParams& details = {});
    static void i_offerBoxCustom(const std::string& offerID, OfferResult offerResult,
                                 const AnalyticsParams& details = {});
    static void i_offerBoxCustom(OfferType offerType, const std::string& offerID, OfferResult offerResult,
                                 const AnalyticsParams& details = {});
    static void i_videoAds(const std::string& offerID, WatchAdResult watchAdResult,
                           const AnalyticsParams& details = {});

    // One text parameter per key: keys[i] = text of values[i]. Unequal lengths are a
    // caller's mistake: an error line, and only the pairs both lists have.
    static AnalyticsParams CreateDetailParameters(const std::vector<std::string>& keys,
                                                  const std::vector<DetailValue>& values);
    static AnalyticsParams InsertCustomParams(AnalyticsParams sources, const AnalyticsParams& target);
    static AnalyticsParams GetDetailGamestate();
    static AnalyticsParams GetDefaultParams();
    static int GetTotalLoseOnFirstWin(GameType gameType);
    static void SetTotalLoseOnFirstWin(GameType gameType, int value);
    static std::string TotalLoseKey(GameType gameType) { return "totalLoseOnFistWin" + ToString(gameType); }

    static void SetUserID(const std::string& id);
    static std::string GetUserId();
    static void SetUserProperties(const std::string& key, const DetailValue& value);
    static void SetUserProperties(UserProperties key, const DetailValue& value);
    static void SetGameProgessProperties(int gameProgressValue, int maxReachedProgressValue);
    static void SetVersion(int version);
    static std::string TextOf(const DetailValue& value);

    // Play-time tracker.
    float minuteTimestamps = 0;
    float second = 0;
    bool isInitilization = false;
    int sessionCount = 0;
    float startSessionTime = 0;

    void Init();
    void Update() override;
    void OnDestroy() override;
    // Stores the online minutes and this run's length; the app calls it before it closes
    // the store, and the tracker calls it itself when it goes away.
    void OnApplicationQuit();
    // The tracker, made on first use as the persistent object "[RuvoAnalytic]".
    static RUVOAnalytic* Instance();

private:
    static void Send(const std::string& name, AnalyticsParams own, const AnalyticsParams& details);
    bool quitSaved_ = false;
};

}  // namespace pk::RUVOPlugins
