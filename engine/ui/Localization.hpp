#pragma once
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace pk {

// The game's visible texts by term, one table per language in content/i18n/<lang>.json:
//   {"language": "fr", "name": "Français", "terms": {"Play": "Jouer", "You Got {0} Gold": "..."}}
// A term missing from the current language reads its English text, and a term missing from
// English too reads as the term itself (each such miss is logged once). Labels bound to a
// term re-render when the language changes. One table set serves the whole process: the
// language is a setting of the device, not of a scene.
class Localization {
public:
    // Where the tables are; by default the running engine's content/i18n.
    static void SetDirectory(std::string dir);
    // Loads <lang>.json if needed and makes it current. "fr_FR" and "fr-FR" mean "fr". A
    // language without a readable table is refused (false) and the current one kept.
    static bool SetLanguage(std::string_view language);
    static const std::string& CurrentLanguage();
    // The device's preferred language (SDL's preferred locales, else LANG), "en" if unknown.
    static std::string SystemLanguage();
    // Picks the system language when there is a table for it, otherwise English.
    static void UseSystemLanguage();
    static std::vector<std::string> AvailableLanguages();
    // The language's own name from its table ("Français"); the code when it has none.
    static std::string LanguageName(std::string_view language);

    static std::string Get(std::string_view term);
    // Get, then "{0}", "{1}"... replaced by args.
    static std::string Format(std::string_view term, const std::vector<std::string>& args);
    static bool Has(std::string_view language, std::string_view term);
    // Changes on every language switch or table change; labels compare it to re-render.
    static unsigned revision();

    // Replaces (or adds) one language's table from memory; for tools and tests.
    static void SetTable(const std::string& language, std::map<std::string, std::string> terms);
    // Forgets every table and goes back to English.
    static void Reset();
    // "fr_FR.UTF-8" -> "fr"; "" for nothing usable ("C", "POSIX").
    static std::string NormalizeCode(std::string_view code);
    static std::string Substitute(std::string text, const std::vector<std::string>& args);
};

}  // namespace pk
