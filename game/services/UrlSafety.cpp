/*
 * Takes addresses apart and judges them by plain text rules, without touching the network or any
 * shared state. SchemeOf is the base: IsWebAddress builds on it, HostOf answers only for what
 * IsWebAddress accepts, and IsOpenable and QueryAfter build on these. Malformed input yields
 * false, "" or nullopt, so callers must not take two empty hosts for a match.
 */
#include "game/services/UrlSafety.hpp"

#include <cctype>
#include <string_view>

namespace pk::UrlSafety {

namespace {
bool UrlChar(char c) {
    // Where char is signed, bytes from 0x80 up are negative and fail the first test; where it is
    // unsigned, they fail the second. Either way non-ASCII text is refused.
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
    // The scheme has the same length in lower case as in url, so its size is also the offset of
    // "://".
    if (url.compare(scheme.size(), 3, "://") != 0 || !AllUrlChars(url)) return false;
    size_t hostStart = scheme.size() + 3;
    size_t hostEnd = url.find_first_of("/?#", hostStart);
    std::string host = url.substr(hostStart, hostEnd == std::string::npos ? std::string::npos : hostEnd - hostStart);
    // No credentials in the address: "https://store.example@evil.example" would mislead.
    if (host.empty() || host.find('@') != std::string::npos) return false;
    // Beyond letters and digits, ':' allows a port and the brackets an IPv6 address; '_' and '%'
    // are refused.
    for (char c : host)
        if (!std::isalnum(static_cast<unsigned char>(c)) && std::string_view(".-:[]").find(c) == std::string_view::npos)
            return false;
    return true;
}

bool IsOpenable(const std::string& url, const std::string& storeScheme, std::string* why) {
    auto refuse = [&](const char* reason) {
        if (why) *why = reason;
        return false;
    };
    if (url.empty()) return refuse("the address is empty");
    std::string scheme = SchemeOf(url);
    if (scheme == "http" || scheme == "https") {
        if (!IsWebAddress(url))
            return refuse("the web address is malformed or holds characters that may not stand in one");
        return true;
    }
    // An empty storeScheme turns this branch off; otherwise an address without a scheme would
    // match it.
    if (!storeScheme.empty() && scheme == storeScheme) {
        // Something must follow "://": with the scheme "market", an address of 6 + 3 characters is
        // bare and is refused.
        if (url.compare(scheme.size(), 3, "://") != 0 || url.size() == scheme.size() + 3 || !AllUrlChars(url))
            return refuse("the store address is malformed or holds characters that may not stand in one");
        return true;
    }
    return refuse("only http, https and the store's own addresses are opened");
}

std::string HostOf(const std::string& url) {
    if (!IsWebAddress(url)) return "";
    size_t start = SchemeOf(url).size() + 3;
    size_t end = url.find_first_of("/?#", start);
    std::string host = url.substr(start, end == std::string::npos ? std::string::npos : end - start);
    for (char& c : host) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return host;
}

bool IsPackageId(const std::string& id) {
    if (id.empty() || id.size() > 255) return false;
    size_t names = 0;
    // The loop also runs with start equal to the size, so "com.a." reaches an empty last name and
    // is refused. After a proper last name start is size + 1, which ends it.
    for (size_t start = 0; start <= id.size();) {
        size_t end = id.find('.', start);
        if (end == std::string::npos) end = id.size();
        if (end == start || !std::isalpha(static_cast<unsigned char>(id[start]))) return false;
        for (size_t i = start; i < end; ++i)
            if (!std::isalnum(static_cast<unsigned char>(id[i])) && id[i] != '_') return false;
        ++names;
        start = end + 1;
    }
    return names >= 2;
}

std::optional<std::string> QueryAfter(const std::string& url, const std::string& web, const std::string& prefix) {
    const std::string host = HostOf(url);
    if (host.empty() || host != HostOf(web)) return std::nullopt;
    // HostOf has accepted the address, so the text after "://" is known to exist. The prefix must
    // match right where the host ends.
    size_t at = url.find_first_of("/?#", SchemeOf(url).size() + 3);
    if (at == std::string::npos || url.compare(at, prefix.size(), prefix) != 0) return std::nullopt;
    std::string raw = url.substr(at + prefix.size());
    // Without '&' or '#' the search gives npos, and substr then keeps the whole text.
    raw = raw.substr(0, raw.find_first_of("&#"));
    std::string out;
    for (size_t i = 0; i < raw.size(); ++i) {
        // "a%20b+c" becomes "a b c". A '%' without two hex digits after it, as in "5%" or "%zz",
        // is kept as it stands.
        if (raw[i] == '+') {
            out.push_back(' ');
        } else if (raw[i] == '%' && i + 2 < raw.size() && std::isxdigit(static_cast<unsigned char>(raw[i + 1])) &&
                   std::isxdigit(static_cast<unsigned char>(raw[i + 2]))) {
            out.push_back(static_cast<char>(std::stoi(raw.substr(i + 1, 2), nullptr, 16)));
            i += 2;
        } else {
            out.push_back(raw[i]);
        }
    }
    return out;
}

std::string EncodeQueryValue(const std::string& text) {
    static const char* hex = "0123456789ABCDEF";
    std::string out;
    // The unsigned type matters: a negative char would index hex out of range. Byte 0xC3 has the
    // halves 12 and 3 and becomes "%C3".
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
