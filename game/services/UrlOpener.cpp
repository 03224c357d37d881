/*
 * Passes addresses to the system after checking them against the current settings. OpenStorePage
 * first narrows the choice to the store and then goes through Open, which encodes, checks,
 * launches and traces. OpenOnDesktop is a launching end: it rewrites a store address as a web page
 * and gives it to the current run's launcher.
 */
#include "game/services/UrlOpener.hpp"

#include <nlohmann/json.hpp>

#include "engine/core/Log.hpp"
#include "engine/core/Trace.hpp"
#include "engine/run/RunContext.hpp"
#include "game/services/ServiceSettings.hpp"
#include "game/services/ServicesConfig.hpp"
#include "game/services/UrlSafety.hpp"

namespace pk {

namespace {
// "a b" becomes "a%20b". Other characters, '%' included, stay as they are, so an address that is
// already encoded is not encoded twice.
std::string EncodeBlanks(const std::string& url) {
    std::string out;
    for (char c : url) {
        if (c == ' ')
            out += "%20";
        else
            out.push_back(c);
    }
    return out;
}
}  // namespace

bool UrlOpener::Open(const std::string& raw) {
    const std::string url = EncodeBlanks(raw);
    const ServiceSettings& s = ServiceSettings::Current();
    std::string why;
    // The check refuses blanks, which is why they are encoded before it.
    if (!UrlSafety::IsOpenable(url, s.storeScheme, &why)) {
        Log::Warning("not opening \"" + raw + "\": " + why);
        Trace::Current().Emit("open_url", {{"url", raw}, {"opened", false}, {"reason", why}});
        return false;
    }
    bool opened = ServicesConfig::OpenWithSystem(url);
    Trace::Current().Emit("open_url", {{"url", url}, {"opened", opened}});
    if (!opened) Log::Warning("the system did not open \"" + url + "\"");
    return opened;
}

bool UrlOpener::OpenStorePage(const std::string& url) {
    const ServiceSettings& s = ServiceSettings::Current();
    // SchemeOf gives "" for text without a scheme, so an empty storeScheme would match such text
    // if it were not ruled out first.
    const bool ownScheme = !s.storeScheme.empty() && UrlSafety::SchemeOf(url) == s.storeScheme;
    // HostOf gives "" for a malformed address, so two malformed ones would compare equal without
    // the test for an empty host.
    if (!ownScheme &&
        (UrlSafety::HostOf(url).empty() || UrlSafety::HostOf(url) != UrlSafety::HostOf(s.storeWebAddress))) {
        Log::Warning("not opening \"" + url + "\": it is not a page of the store");
        Trace::Current().Emit("open_url", {{"url", url}, {"opened", false}, {"reason", "not a page of the store"}});
        return false;
    }
    return Open(url);
}

std::string UrlOpener::DesktopAddress(const std::string& url) {
    const ServiceSettings& s = ServiceSettings::Current();
    if (s.storeScheme.empty() || UrlSafety::SchemeOf(url) != s.storeScheme) return url;
    // The 3 is the length of "://": for "market" nine characters go, and "details?id=X" is left.
    std::string rest = url.substr(s.storeScheme.size() + 3);  // after "market://"
    if (rest.rfind("search", 0) == 0) return s.storeWebAddress + "/store/" + rest;
    return s.storeWebAddress + "/store/apps/" + rest;
}

bool UrlOpener::OpenOnDesktop(const std::string& url) {
    std::string address = DesktopAddress(url);
    // DesktopAddress returns foreign addresses unchanged, so another scheme can still get this far
    // and is stopped here.
    if (!UrlSafety::IsWebAddress(address)) {
        Log::Warning("no desktop page for \"" + url + "\"");
        return false;
    }
    RunContext* run = RunContext::Current();
    if (!run) {
        Log::Warning("no run to open \"" + address + "\" in");
        return false;
    }
    return run->devices().urls->Open(address);
}

}  // namespace pk
