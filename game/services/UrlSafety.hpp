#pragma once
#include <string>

namespace pk::UrlSafety {

// An http or https address with a host, made only of printable ASCII that may stand in a
// URL (no blanks, quotes, angle brackets or control characters).
bool IsWebAddress(const std::string& url);
// Whether an address may be handed to the system: a web address, or one of the store's own
// scheme (storeScheme + "://..."). why says what was wrong.
bool IsOpenable(const std::string& url, const std::string& storeScheme, std::string* why = nullptr);
// Percent-encodes everything but letters, digits and -._~ (for a value inside a query).
std::string EncodeQueryValue(const std::string& text);
// The scheme in lower case ("" when there is none).
std::string SchemeOf(const std::string& url);

}  // namespace pk::UrlSafety
