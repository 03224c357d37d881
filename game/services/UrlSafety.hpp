#pragma once
#include <optional>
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
// The host of a web address in lower case ("" when it is not one).
std::string HostOf(const std::string& url);
// An application package id: two or more dot-separated names, each a letter followed by
// letters, digits or '_' (com.orrinlabs.pebbleknight).
bool IsPackageId(const std::string& id);
// What comes after prefix in a web address on the host of web (the store's own site), up to
// any '&' or '#', percent-decoded ('+' read as a blank); nullopt for any other address.
std::optional<std::string> QueryAfter(const std::string& url, const std::string& web, const std::string& prefix);

}  // namespace pk::UrlSafety
