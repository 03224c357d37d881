#pragma once
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <vector>

namespace pk {

enum class MaxAdContentRating { None = 0, G = 1, PG = 2, T = 3, MA = 4 };

// The application and advert settings delivered by remote configuration. Its JSON form uses
// the field names as keys.
struct ApiInfor {
    bool IsTest = false;
    bool IsEnableDebug = false;
    int versionCode = 0;
    std::string whatNewVersion;
    std::string BundleId;
    std::string StoreLink;
    bool IsUseBanner = false;
    bool IsUseInterstitial = false;
    bool IsUseReward = false;
    std::string AppName;
    std::string BannerId;
    std::string InterstitialId;
    std::string RewardId;
    int showRequestDefine = 4;
    int InterstitialInterval = 60;
    int TimeLoading = 2;
    int NumTryLoad = 0;
    std::vector<std::string> TestDevices;
    std::vector<std::string> KeyWords;
    pk::MaxAdContentRating MaxAdContentRating = pk::MaxAdContentRating::None;

    nlohmann::ordered_json ToJson() const;

    enum class ParseResult {
        Ok,        // every field present and well-typed
        Partial,   // an object, but some fields were missing or bad: those keep the fallback
        Rejected,  // not a JSON object at all: the fallback stands whole
    };
    // Reads a record over a copy of fallback. Each problem is described in problems, naming
    // the field and what was wrong with it.
    static ParseResult Parse(const std::string& text, const ApiInfor& fallback, ApiInfor& out,
                             std::vector<std::string>& problems);
    static ParseResult FromJson(const nlohmann::json& j, const ApiInfor& fallback, ApiInfor& out,
                                std::vector<std::string>& problems);

    bool operator==(const ApiInfor&) const = default;
};

}  // namespace pk
