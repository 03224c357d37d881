#pragma once
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>

#include "game/services/ApiInfor.hpp"

namespace pk {

// How the desktop placeholder adverts behave, in real seconds.
struct PlaceholderAdTiming {
    double loadSeconds = 1;                // after start-up and after each showing
    double interstitialSeconds = 5;        // closes by itself after this long
    double interstitialClosableAfter = 1;  // the close button works from here on
    double rewardedSeconds = 5;            // the countdown; Finish when it reaches 0
    double rewardedLinger = 1.5;           // closes by itself this long after Finish
};

// The services' settings: content/settings.json, with <data-dir>/settings.json laid over it
// key by key. Every value is checked; a bad one is logged naming the file and the key, and
// the value below it stays.
struct ServiceSettings {
    std::string applicationId = "com.orrinlabs.pebbleknight";
    std::string storeWebAddress = "https://play.google.com";
    std::string storeScheme = "market";
    std::string spreadsheetHost = "https://docs.google.com";
    std::string AndroidSheetId;
    std::string AndroidGridId = "2018872717";
    int rowIndex = 1;
    std::string Prefix;
    int androidVersionCode = 0;
    std::string remoteConfigFile = "remote_config.json";  // a file name inside the data folder
    std::string remoteConfigUrl;                          // http(s); wins over the file when set
    PlaceholderAdTiming placeholderAds;
    ApiInfor AndroidApiInfor;

    // Lays the keys of j over base; source names the file in error lines.
    static ServiceSettings Apply(const nlohmann::json& j, const std::string& source, ServiceSettings base);
    // Reads both files (either may be missing; a missing content file is an error).
    static ServiceSettings Load(const std::string& contentDir, const std::string& dataDir);

    // The settings in force: the override when one is set, else the files of the running
    // engine's content folder and the data folder (read once per pair of folders).
    static const ServiceSettings& Current();
    static void SetOverride(std::optional<ServiceSettings> s);
};

}  // namespace pk
