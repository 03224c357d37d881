#pragma once
#include <string>

namespace pk {

// Opens store pages and web pages. Every address is checked first (UrlSafety) and handed
// to the system as one argument, never through a shell.
class UrlOpener {
public:
    // Encodes blanks, checks, writes an "open_url" trace line and hands the address to
    // ServicesConfig::OpenWithSystem. False (with a warning) when refused or not opened.
    static bool Open(const std::string& url);
    // Open for the store's pages: only an address on the store's own site (or of its own
    // scheme) is opened.
    static bool OpenStorePage(const std::string& url);
    // The desktop's system side: the store's own addresses become its web pages, which go
    // to the run's address launcher (xdg-open in the window, nothing in headless runs).
    static bool OpenOnDesktop(const std::string& url);
    // market://details?id=X -> <store>/store/apps/details?id=X, market://search?q=Y ->
    // <store>/store/search?q=Y; other addresses unchanged.
    static std::string DesktopAddress(const std::string& url);
};

}  // namespace pk
