/*
 * Turns the record's store link and bundle id into store page addresses and opens them, and holds
 * the debug-log switch and a few device queries. DeveloperPageFor and AppPageFor are pure text
 * functions that return an empty string for input they refuse. GotoStore and GotoGame feed them
 * from ApiInfor and the settings, and open a page only when the result is not empty.
 */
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
// Shared by the whole process, not kept per SDK object. It starts on, so messages logged before
// InitAPI has read the record do appear.
std::atomic<bool> g_debug{true};

constexpr const char* kDevPage = "/store/apps/dev?id=";
constexpr const char* kDeveloperPage = "/store/apps/developer?id=";
constexpr const char* kAppPage = "/store/apps/details?id=";

bool DigitsOnly(const std::string& s) {
    // A run of more than 30 digits is not taken as a number; DeveloperPageFor then tries it as a
    // name.
    if (s.empty() || s.size() > 30) return false;
    for (char c : s)
        if (c < '0' || c > '9') return false;
    return true;
}

// A developer's name as the store shows it: printable text of reasonable length.
bool IsDeveloperName(const std::string& s) {
    // The limit counts bytes, not characters. Reading them as unsigned char matters: bytes of 0x80
    // and above, as in UTF-8 names, pass, whereas as signed values they would fall below 0x20.
    if (s.empty() || s.size() > 100) return false;
    for (unsigned char c : s)
        if (c < 0x20 || c == 0x7f) return false;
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

// Accepts a bare number, a bare name or a web address of either store page. "12345" gives storeWeb
// + "/store/apps/dev?id=12345"; "Pebble" gives storeWeb + "/store/apps/developer?id=Pebble". Any
// scheme other than http or https gives an empty string.
std::string SDK::DeveloperPageFor(const std::string& storeLink, const std::string& storeWeb) {
    // The record names the developer; the address is always built here, on the store's own
    // site, from that name or number alone.
    std::string link = storeLink;
    const std::string scheme = UrlSafety::SchemeOf(link);
    if (scheme == "http" || scheme == "https") {
        // What is cut out of an address goes through the same checks below as a bare value, so a
        // dev link whose id is not all digits ends up on the developer page.
        if (auto id = UrlSafety::QueryAfter(link, storeWeb, kDevPage))
            link = *id;
        else if (auto name = UrlSafety::QueryAfter(link, storeWeb, kDeveloperPage))
            link = *name;
        else
            return "";
    } else if (!scheme.empty()) {
        return "";
    }
    if (DigitsOnly(link)) return storeWeb + kDevPage + link;
    if (!IsDeveloperName(link)) return "";
    return storeWeb + kDeveloperPage + UrlSafety::EncodeQueryValue(link);
}

// Takes a package id or the address of its store page; the id found inside an address must pass
// the same package test as a bare one.
std::string SDK::AppPageFor(const std::string& bundleId, const std::string& storeWeb) {
    std::string id = bundleId;
    if (UrlSafety::SchemeOf(id) == "http" || UrlSafety::SchemeOf(id) == "https") {
        auto inAddress = UrlSafety::QueryAfter(id, storeWeb, kAppPage);
        if (!inAddress) return "";
        id = *inAddress;
    }
    if (!UrlSafety::IsPackageId(id)) return "";
    return storeWeb + kAppPage + id;
}

void SDK::GotoStore() {
    const std::string& web = ServiceSettings::Current().storeWebAddress;
    ApiDebug("Link:" + ApiInfor.StoreLink);
    std::string page = DeveloperPageFor(ApiInfor.StoreLink, web);
    if (page.empty()) {
        Log::Warning("the record's store link \"" + ApiInfor.StoreLink +
                     "\" is no developer name, number or page of the store; nothing to open");
        return;
    }
    UrlOpener::OpenStorePage(page);
}

void SDK::GotoGame() {
    std::string page = AppPageFor(ApiInfor.BundleId, ServiceSettings::Current().storeWebAddress);
    if (page.empty()) {
        Log::Warning("the record's bundle id \"" + ApiInfor.BundleId + "\" is no package id; no app page to open");
        return;
    }
    UrlOpener::OpenStorePage(page);
}

bool SDK::IsAppInstalled(const std::string& bundleID) {
    // The device's answer: Android's package manager, the desktop's application entries.
    RunContext* run = RunContext::Current();
    // Without a run context there is no device to ask, and the answer is false.
    return run && run->devices().apps->IsInstalled(bundleID);
}

void SDK::DeleteAllPlayerPref() { Prefs::Get().DeleteAll(); }

}  // namespace pk
