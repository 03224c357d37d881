/*
 * Decides which addresses may leave the game and encodes text for use in a query. IsOpenable reads
 * the scheme through SchemeOf, then sends http and https to IsWebAddress and checks the store's
 * own scheme itself; any other scheme is refused.
 */
#include "game/services/UrlSafety.hpp"

#include <cctype>
#include <string_view>

namespace pk::UrlSafety {

namespace {
bool UrlChar(char c) {
    // Where char is signed, bytes from 0x80 up are negative and fail the first test; where it is
    // unsigned, they fail the second. Non-ASCII text is refused either way.
    if (c <= 0x20 || c >= 0x7f) return false;
    return std::string_view("\"<>\\^`{|}").find(c) == std::string_view::npos;
}
bool AllUrlChars(const std::string& s) {
    for (char c : s)
        if (!UrlChar(c)) return false;
    return true;
}
}  // namespace

std::string SchemeOf(const std::string& url) {
    size_t colon = url.find(':');
    if (colon == std::string::npos || colon == 0) return "";
    std::string s;
    for (size_t i = 0; i < colon; ++i) {
        char c = url[i];
        bool ok = std::isalpha(static_cast<unsigned char>(c)) ||
                  (i > 0 && (std::isdigit(static_cast<unsigned char>(c)) || c == '+' || c == '-' || c == '.'));
        if (!ok) return "";
        s.push_back(static_cast<char>(std::tolower(static_cast<unsigned char>(c))));
    }
    return s;
}

bool IsWebAddress(const std::string& url) {
    std::string scheme = SchemeOf(url);
    if (scheme != "http" && scheme != "https") return false;
    if (url.compare(scheme.size(), 3, "://") != 0 || !AllUrlChars(url)) return false;
    size_t hostStart = scheme.size() + 3;
    size_t hostEnd = url.find_first_of("/?#", hostStart);
    std::string host = url.substr(hostStart, hostEnd == std::string::npos ? std::string::npos : hostEnd - hostStart);
    // No credentials in the address: "https://store.example@evil.example" would mislead.
    if (host.empty() || host.find('@') != std::string::npos) return false;
    // The colon admits a port, and the brackets an IPv6 address.
    for (char c : host)
        if (!std::isalnum(static_cast<unsigned char>(c)) && std::string_view(".-:[]").find(c) == std::string_view::npos)
            return false;
    return true;
}

// why may be null, and it is written only on refusal, so a caller should not read it after true.
bool IsOpenable(const std::string& url, const std::string& storeScheme, std::string* why) {
    auto refuse = [&](const char* reason) {
        if (why) *why = reason;
        return false;
    };
    if (url.empty()) return refuse("the address is empty");
    std::string scheme = SchemeOf(url);
    if (scheme == "http" || scheme == "https") {
        if (!IsWebAddress(url)) return refuse("the web address is malformed or holds characters that may not stand in one");
        return true;
    }
    if (!storeScheme.empty() && scheme == storeScheme) {
        if (url.compare(scheme.size(), 3, "://") != 0 || url.size() == scheme.size() + 3 || !AllUrlChars(url))
            return refuse("the store address is malformed or holds characters that may not stand in one");
        return true;
    }
    return refuse("only http, https and the store's own addresses are opened");
}

std::string EncodeQueryValue(const std::string& text) {
    static const char* hex = "0123456789ABCDEF";
    std::string out;
    // Reading bytes as unsigned keeps c >> 4 within 0 to 15, a valid index into hex. "a b&c"
    // becomes "a%20b%26c", and a UTF-8 letter becomes one escape per byte.
    for (unsigned char c : text) {
        if (std::isalnum(c) || c == '-' || c == '.' || c == '_' || c == '~') {
            out.push_back(static_cast<char>(c));
        } else {
            out.push_back('%');
            out.push_back(hex[c >> 4]);
            out.push_back(hex[c & 15]);
        }
    }
    return out;
}

}  // namespace pk::UrlSafety
