/*
 * Converts the advert settings record to and from JSON and puts up with incomplete input. Parse
 * reads the text and passes the result to FromJson, which starts from a fallback record and
 * overwrites only the fields that pass their checks. FieldReader does the checking and gathers the
 * problems, from which the result follows: Ok, Partial when some field kept its default, or
 * Rejected when there was no JSON object to read.
 */
#include "game/services/ApiInfor.hpp"

#include <climits>
#include <nlohmann/json.hpp>

#include "engine/core/JsonText.hpp"

namespace pk {

namespace {
using json = nlohmann::json;

// The position is the numeric rating, since Rating casts the index straight to the enumeration;
// the order must match its values 0 to 4.
const char* kRatingNames[] = {"None", "G", "PG", "T", "MA"};

// Reads one field of the record into out, or says what was wrong; a missing key is
// reported by the caller in one line.
struct FieldReader {
    // Both references belong to the caller and must outlive the reader.
    const json& j;
    std::vector<std::string>& problems;
    std::vector<std::string> missing;
    bool bad = false;

    // A null pointer means the key is absent, which has then been noted already, so callers simply
    // return. A key whose value is JSON null still gives a valid pointer.
    const json* Find(const char* key) {
        auto it = j.find(key);
        if (it == j.end()) {
            missing.emplace_back(key);
            return nullptr;
        }
        return &*it;
    }
    // Only adds the message and marks the record as flawed; the field keeps its default because
    // the caller leaves out alone.
    void Problem(const char* key, const std::string& what) {
        problems.push_back(std::string("field \"") + key + "\" " + what + "; keeping its default");
        bad = true;
    }
    void Bool(const char* key, bool& out) {
        if (const json* v = Find(key)) {
            if (v->is_boolean())
                out = v->get<bool>();
            else
                Problem(key, "should be true or false but is " + v->dump());
        }
    }
    // Both limits are included. A number written as 3.0 is refused, because the JSON library
    // stores it as a floating-point value.
    void Int(const char* key, int& out, int lo, int hi) {
        const json* v = Find(key);
        if (!v) return;
        if (!v->is_number_integer()) {
            Problem(key, "should be a whole number but is " + v->dump());
            return;
        }
        // Unsigned values too large for long long are capped instead of turning negative.
        // 18446744073709551615 becomes 9223372036854775807, which the range check then refuses,
        // since hi is an int.
        long long n =
            v->is_number_unsigned()
                ? static_cast<long long>(std::min<unsigned long long>(v->get<unsigned long long>(), LLONG_MAX))
                : v->get<long long>();
        if (n < lo || n > hi) {
            Problem(key, "is " + std::to_string(n) + ", outside " + std::to_string(lo) + ".." + std::to_string(hi));
            return;
        }
        out = static_cast<int>(n);
    }
    // JSON null counts as an empty text, not as a problem, so it overrides the default.
    void Text(const char* key, std::string& out) {
        const json* v = Find(key);
        if (!v) return;
        if (v->is_string())
            out = v->get<std::string>();
        else if (v->is_null())
            out.clear();
        else
            Problem(key, "should be text but is " + v->dump());
    }
    void TextList(const char* key, std::vector<std::string>& out) {
        const json* v = Find(key);
        if (!v) return;
        if (v->is_null()) {
            out.clear();
            return;
        }
        if (!v->is_array()) {
            Problem(key, "should be a list of texts but is " + v->dump());
            return;
        }
        // Collected apart from out, so that one bad entry leaves the default list whole: ["a", 5]
        // is refused altogether and does not leave just "a".
        std::vector<std::string> read;
        for (const json& e : *v) {
            if (!e.is_string()) {
                Problem(key, "should hold only texts but holds " + e.dump());
                return;
            }
            read.push_back(e.get<std::string>());
        }
        out = std::move(read);
    }
    // Takes the number or the name, so 2 and "PG" mean the same. Names must match exactly; "pg" is
    // refused.
    void Rating(const char* key, MaxAdContentRating& out) {
        const json* v = Find(key);
        if (!v) return;
        if (v->is_number_integer()) {
            long long n = v->get<long long>();
            if (n >= 0 && n <= 4) {
                out = static_cast<MaxAdContentRating>(n);
                return;
            }
        } else if (v->is_string()) {
            for (int i = 0; i <= 4; ++i)
                if (v->get<std::string>() == kRatingNames[i]) {
                    out = static_cast<MaxAdContentRating>(i);
                    return;
                }
        }
        // Reached by a wrong type, a number out of range and an unknown name alike.
        Problem(key, "should be 0 to 4 or None, G, PG, T, MA but is " + v->dump());
    }
};
}  // namespace

// The ordered variant keeps the keys in the order they are assigned here. The names must stay the
// same as those FromJson asks for, or a saved record would come back with missing fields.
nlohmann::ordered_json ApiInfor::ToJson() const {
    nlohmann::ordered_json j;
    j["IsTest"] = IsTest;
    j["IsEnableDebug"] = IsEnableDebug;
    j["versionCode"] = versionCode;
    j["whatNewVersion"] = whatNewVersion;
    j["BundleId"] = BundleId;
    j["StoreLink"] = StoreLink;
    j["IsUseBanner"] = IsUseBanner;
    j["IsUseInterstitial"] = IsUseInterstitial;
    j["IsUseReward"] = IsUseReward;
    j["AppName"] = AppName;
    j["BannerId"] = BannerId;
    j["InterstitialId"] = InterstitialId;
    j["RewardId"] = RewardId;
    j["showRequestDefine"] = showRequestDefine;
    j["InterstitialInterval"] = InterstitialInterval;
    j["TimeLoading"] = TimeLoading;
    j["NumTryLoad"] = NumTryLoad;
    j["TestDevices"] = TestDevices;
    j["KeyWords"] = KeyWords;
    // Written as a number, which Rating accepts when the record is read back.
    j["MaxAdContentRating"] = static_cast<int>(MaxAdContentRating);
    return j;
}

ApiInfor::ParseResult ApiInfor::FromJson(const json& j, const ApiInfor& fallback, ApiInfor& out,
                                         std::vector<std::string>& problems) {
    // Done before anything can fail, so out is a complete record even when the result is Rejected.
    out = fallback;
    if (!j.is_object()) {
        problems.push_back("the record is not a JSON object but " + std::string(j.type_name()));
        return ParseResult::Rejected;
    }
    FieldReader r{j, problems, {}};
    r.Bool("IsTest", out.IsTest);
    r.Bool("IsEnableDebug", out.IsEnableDebug);
    r.Int("versionCode", out.versionCode, 0, INT_MAX);
    r.Text("whatNewVersion", out.whatNewVersion);
    r.Text("BundleId", out.BundleId);
    r.Text("StoreLink", out.StoreLink);
    r.Bool("IsUseBanner", out.IsUseBanner);
    r.Bool("IsUseInterstitial", out.IsUseInterstitial);
    r.Bool("IsUseReward", out.IsUseReward);
    r.Text("AppName", out.AppName);
    r.Text("BannerId", out.BannerId);
    r.Text("InterstitialId", out.InterstitialId);
    r.Text("RewardId", out.RewardId);
    r.Int("showRequestDefine", out.showRequestDefine, 0, INT_MAX);
    // At most one day, 86400 seconds.
    r.Int("InterstitialInterval", out.InterstitialInterval, 0, 24 * 3600);
    // The loading overlay holds the screen for this long before each interstitial.
    r.Int("TimeLoading", out.TimeLoading, 0, 30);
    r.Int("NumTryLoad", out.NumTryLoad, 0, INT_MAX);
    r.TextList("TestDevices", out.TestDevices);
    r.TextList("KeyWords", out.KeyWords);
    r.Rating("MaxAdContentRating", out.MaxAdContentRating);
    // Absent keys are gathered into one message, so an older or shorter record does not produce a
    // line per field.
    if (!r.missing.empty()) {
        std::string names;
        for (auto& m : r.missing) names += (names.empty() ? "" : ", ") + m;
        problems.push_back("missing field(s) " + names + "; keeping their defaults");
    }
    // An absent key does not set bad, so both are tested. Keys the reader does not know are
    // ignored and do not lower the result.
    return (r.bad || !r.missing.empty()) ? ParseResult::Partial : ParseResult::Ok;
}

// New messages are added to problems without clearing what the caller already has there.
ApiInfor::ParseResult ApiInfor::Parse(const std::string& text, const ApiInfor& fallback, ApiInfor& out,
                                      std::vector<std::string>& problems) {
    json j;
    std::string why;
    if (!ParseJson(text, j, why)) {
        out = fallback;
        problems.push_back("the record is " + why);
        return ParseResult::Rejected;
    }
    return FromJson(j, fallback, out, problems);
}

}  // namespace pk
