/*
 * Checks a JSON object key by key and lays the good values over an existing ServiceSettings. Apply
 * wraps the object in a Reader, whose typed methods look up a key, test it and write the target
 * only if the test passes. The small predicates below supply the rules for text values. A missing
 * key is silent, a bad one is logged, and in both cases the earlier value survives, so one mistake
 * does not cost the rest of the file.
 */
#include <cctype>
#include <nlohmann/json.hpp>

#include "engine/core/Log.hpp"
#include "game/services/ServiceSettings.hpp"
#include "game/services/UrlSafety.hpp"

// Reading settings from JSON, apart from where the files are found, so that the reader can be
// built and fuzzed on its own.
namespace pk {

namespace {
using json = nlohmann::json;

// Holds references only, so it must not outlive the JSON object and the source name it was built
// with.
struct Reader {
    const json& j;
    const std::string& source;

    // Null means the key is absent. A key whose value is JSON null does count as present and then
    // fails the type tests of the methods below.
    const json* Find(const char* key) const {
        auto it = j.find(key);
        return it == j.end() ? nullptr : &*it;
    }
    void Bad(const char* key, const std::string& what) const {
        Log::Error("settings " + source + ": \"" + key + "\" " + what + "; the earlier value stays");
    }
    // Assigns out as the very last step, after both the type and the rule have passed, so a
    // refused value leaves it untouched.
    template <class Check>
    void Text(const char* key, std::string& out, Check ok, const char* rule) const {
        const json* v = Find(key);
        if (!v) return;
        if (!v->is_string()) return Bad(key, "should be text but is " + v->dump());
        std::string s = v->get<std::string>();
        if (!ok(s)) return Bad(key, "is \"" + s + "\", which is not " + rule);
        out = s;
    }
    void Int(const char* key, int& out, int lo) const {
        const json* v = Find(key);
        if (!v) return;
        // The range is tested as long long before the value is narrowed: 3000000000 is refused
        // here instead of overflowing the int. A number written as 3.0 is refused too, because
        // JSON stores it as floating point.
        if (!v->is_number_integer() || v->get<long long>() < lo || v->get<long long>() > 1000000000)
            return Bad(key, "should be a whole number from " + std::to_string(lo) + " but is " + v->dump());
        out = v->get<int>();
    }
    void Seconds(const char* key, double& out) const {
        const json* v = Find(key);
        if (!v) return;
        // Whole numbers and fractions both pass, and the limits are inclusive: 0 and 600 are
        // accepted, 600.5 is not.
        if (!v->is_number() || v->get<double>() < 0 || v->get<double>() > 600)
            return Bad(key, "should be seconds from 0 to 600 but is " + v->dump());
        out = v->get<double>();
    }
};

bool AnyText(const std::string&) { return true; }
// The value must be JSON text made of digits, such as "12"; a bare 12 has already failed Text's
// type test.
bool Digits(const std::string& s) {
    if (s.empty()) return false;
    for (char c : s)
        if (c < '0' || c > '9') return false;
    return true;
}
bool SheetId(const std::string& s) {
    if (s.empty()) return true;  // no sheet configured
    if (s.size() != 44) return false;
    // The cast is needed because isalnum is undefined for negative char values, which non-ASCII
    // bytes can be.
    for (char c : s)
        if (!std::isalnum(static_cast<unsigned char>(c)) && c != '-' && c != '_') return false;
    return true;
}
bool WebAddress(const std::string& s) { return UrlSafety::IsWebAddress(s); }
bool OptionalWebAddress(const std::string& s) { return s.empty() || UrlSafety::IsWebAddress(s); }
// A letter first, then letters, digits, '+', '-' or '.'. "market" passes, "1market" fails on its
// first character, and "https" has valid characters but is refused by name at the end.
bool Scheme(const std::string& s) {
    if (s.empty() || !std::isalpha(static_cast<unsigned char>(s[0]))) return false;
    for (char c : s)
        if (!std::isalnum(static_cast<unsigned char>(c)) && c != '+' && c != '-' && c != '.') return false;
    return s != "http" && s != "https" && s != "file" && s != "javascript" && s != "data";
}
// MakeRemoteConfig joins this name to the data folder, so separators, "." and ".." are refused:
// with them the path could point to something other than a file directly in that folder.
bool FileName(const std::string& s) {
    return !s.empty() && s != "." && s != ".." && s.find('/') == std::string::npos && s.find('\\') == std::string::npos;
}
bool Identifier(const std::string& s) {
    if (s.empty()) return false;
    for (char c : s)
        if (!std::isalnum(static_cast<unsigned char>(c)) && c != '.' && c != '_') return false;
    return true;
}
}  // namespace

// Works on its own copy of the base and returns it. With {"rowIndex": -1, "Prefix": "x"} the
// result has the new Prefix and the base's rowIndex, and one error line is logged.
ServiceSettings ServiceSettings::Apply(const json& j, const std::string& source, ServiceSettings s) {
    if (!j.is_object()) {
        Log::Error("settings " + source + " is not a JSON object; it is ignored");
        return s;
    }
    Reader r{j, source};
    r.Text("applicationId", s.applicationId, Identifier, "a package identifier (letters, digits, '.', '_')");
    r.Text("storeWebAddress", s.storeWebAddress, WebAddress, "an http(s) address");
    r.Text("storeScheme", s.storeScheme, Scheme, "a URL scheme of the store's own (like market)");
    r.Text("spreadsheetHost", s.spreadsheetHost, WebAddress, "an http(s) address");
    r.Text("AndroidSheetId", s.AndroidSheetId, SheetId, "empty or 44 letters, digits, '-' and '_'");
    r.Text("AndroidGridId", s.AndroidGridId, Digits, "a number");
    r.Int("rowIndex", s.rowIndex, 0);
    r.Text("Prefix", s.Prefix, AnyText, "text");
    r.Int("androidVersionCode", s.androidVersionCode, 0);
    r.Text("remoteConfigFile", s.remoteConfigFile, FileName, "a plain file name");
    r.Text("remoteConfigUrl", s.remoteConfigUrl, OptionalWebAddress, "empty or an http(s) address");
    if (const json* ads = r.Find("placeholderAds")) {
        if (!ads->is_object()) {
            r.Bad("placeholderAds", "should be an object but is " + ads->dump());
        } else {
            // A second Reader over the nested object; timings it does not name keep their values
            // from the base.
            Reader a{*ads, source};
            a.Seconds("loadSeconds", s.placeholderAds.loadSeconds);
            a.Seconds("interstitialSeconds", s.placeholderAds.interstitialSeconds);
            a.Seconds("interstitialClosableAfter", s.placeholderAds.interstitialClosableAfter);
            a.Seconds("rewardedSeconds", s.placeholderAds.rewardedSeconds);
            a.Seconds("rewardedLinger", s.placeholderAds.rewardedLinger);
        }
    }
    if (const json* rec = r.Find("AndroidApiInfor")) {
        std::vector<std::string> problems;
        ApiInfor read;
        // The record merged so far is passed as the base.
        auto result = ApiInfor::FromJson(*rec, s.AndroidApiInfor, read, problems);
        // Missing keys are fine here: an override file names only what it changes.
        for (auto& p : problems)
            if (p.rfind("missing field", 0) != 0) Log::Error("settings " + source + ": AndroidApiInfor: " + p);
        // A rejected record changes nothing; any other result replaces the whole record, even if
        // some problems were logged.
        if (result != ApiInfor::ParseResult::Rejected) s.AndroidApiInfor = read;
    }
    return s;
}

}  // namespace pk
