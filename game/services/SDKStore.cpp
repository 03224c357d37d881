#include <atomic>

#include "engine/core/Log.hpp"
#include "engine/run/Prefs.hpp"
#include "engine/run/RunContext.hpp"
#include "game/services/SDK.hpp"
#include "game/services/ServiceSettings.hpp"
#include "game/services/UrlOpener.hpp"
#include "game/services/UrlSafety.hpp"

namespace pk {

namespace {
std::atomic<bool> g_debug{true};

constexpr const char* kDevPage = "/store/apps/dev?id=";
constexpr const char* kDeveloperPage = "/store/apps/developer?id=";
constexpr const char* kAppPage = "/store/apps/details?id=";

std::string RemoveAll(std::string text, const std::string& part) {
    if (part.empty()) return text;
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at)) text.erase(at, part.size());
    return text;
}

bool DigitsOnly(const std::string& s) {
    if (s.empty()) return false;
    for (char c : s)
        if (c < '0' || c > '9') return false;
    return true;
}
}  // namespace

void SDK::ApiDebug(const std::string& content) {
    if (g_debug) Log::Info("Tag Talvor log " + content);
}
void SDK::SetDebugEnabled(bool on) { g_debug = on; }
bool SDK::IsDebugEnabled() { return g_debug; }

bool SDK::IsAndroid() {
#ifdef __ANDROID__
    return true;
#else
    return false;
#endif
}

bool SDK::IsIOS() { return false; }

std::string SDK::DeveloperPageFor(const std::string& storeLink, const std::string& storeWeb) {
    std::string link = RemoveAll(storeLink, storeWeb + kDevPage);
    if (link.empty()) return "";
    if (DigitsOnly(link)) return storeWeb + kDevPage + link;
    if (link.find(kDeveloperPage) != std::string::npos) return link;
    return storeWeb + kDeveloperPage + UrlSafety::EncodeQueryValue(link);
}

std::string SDK::AppPageFor(const std::string& bundleId, const std::string& storeWeb) {
    if (bundleId.empty()) return "";
    if (bundleId.find(kAppPage) != std::string::npos) return bundleId;
    return storeWeb + kAppPage + UrlSafety::EncodeQueryValue(bundleId);
}

void SDK::GotoStore() {
    const std::string& web = ServiceSettings::Current().storeWebAddress;
    ApiDebug("Link:" + RemoveAll(ApiInfor.StoreLink, web + kDevPage));
    std::string page = DeveloperPageFor(ApiInfor.StoreLink, web);
    if (page.empty()) {
        Log::Warning("the record has no store link; no developer page to open");
        return;
    }
    UrlOpener::Open(page);
}

void SDK::GotoGame() {
    std::string page = AppPageFor(ApiInfor.BundleId, ServiceSettings::Current().storeWebAddress);
    if (page.empty()) {
        Log::Warning("the record has no bundle id; no app page to open");
        return;
    }
    UrlOpener::Open(page);
}

bool SDK::IsAppInstalled(const std::string& bundleID) {
    // The device's answer: Android's package manager, the desktop's application entries.
    RunContext* run = RunContext::Current();
    return run && run->devices().apps->IsInstalled(bundleID);
}

void SDK::DeleteAllPlayerPref() { Prefs::Get().DeleteAll(); }

}  // namespace pk
