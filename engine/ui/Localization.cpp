/*
 * Looks up translated texts in per-language tables, read from JSON files on first use and kept in
 * one process-wide state. Get tries the current language, then English, then falls back to the
 * term itself. Changing the language, directory or a table raises a revision number, by which
 * holders of a text can tell that it may be stale.
 */
#include "engine/ui/Localization.hpp"

#include <SDL.h>

#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>

#include "engine/core/Engine.hpp"
#include "engine/core/JsonText.hpp"
#include "engine/core/Log.hpp"

namespace pk {

namespace {

struct State {
    std::string dir;
    std::string current = "en";
    std::map<std::string, std::map<std::string, std::string>> tables;
    std::map<std::string, std::string> names;  // each table's "name": the language in itself
    // Remembered so that a missing or bad file is not opened again on each lookup; SetDirectory,
    // SetTable and Reset allow another try.
    std::set<std::string> failed;              // languages whose table could not be read
    std::set<std::string> warned;
    // Starts at 1, unlike the 0 a Label's own revision_ begins with.
    unsigned revision = 1;
};

State& S() {
    static State s;
    return s;
}

// An explicitly set directory wins, then the running engine's content path, then a relative
// default.
std::string Directory() {
    State& s = S();
    if (!s.dir.empty()) return s.dir;
    if (Engine::HasCurrent()) return Engine::Current().ContentPath("i18n");
    return "content/i18n";
}

// Reads <dir>/<lang>.json into the tables; false (with the error logged) if it cannot.
bool LoadTable(const std::string& lang) {
    State& s = S();
    if (s.tables.count(lang)) return true;
    if (s.failed.count(lang)) return false;
    std::string path = Directory() + "/" + lang + ".json";
    auto fail = [&](const std::string& why) {
        Log::Error("localisation: " + path + ": " + why);
        s.failed.insert(lang);
        return false;
    };
    // A file that cannot be opened is noted without an error entry; the failures below are logged
    // through fail.
    std::ifstream f(path, std::ios::binary);
    if (!f) {
        s.failed.insert(lang);
        return false;
    }
    std::stringstream text;
    text << f.rdbuf();
    nlohmann::json doc;
    if (std::string why; !ParseJson(text.str(), doc, why)) return fail(why);
    if (!doc.is_object() || !doc.contains("terms") || !doc["terms"].is_object())
        return fail("expected {\"language\": ..., \"terms\": {...}}");
    if (doc.contains("language") && doc["language"] != lang)
        return fail("says it is " + doc["language"].dump() + ", not \"" + lang + "\"");
    // Collected apart from the state, so a bad term midway leaves no half-filled table behind.
    std::map<std::string, std::string> terms;
    for (auto it = doc["terms"].begin(); it != doc["terms"].end(); ++it) {
        if (!it.value().is_string()) return fail("term \"" + it.key() + "\" must be a text");
        terms[it.key()] = it.value().get<std::string>();
    }
    s.tables[lang] = std::move(terms);
    if (doc.contains("name") && doc["name"].is_string()) s.names[lang] = doc["name"].get<std::string>();
    return true;
}

// The pointer leads into the stored table, so it holds only until that table is replaced or
// cleared.
const std::string* Lookup(const std::string& lang, std::string_view term) {
    if (!LoadTable(lang)) return nullptr;
    auto& t = S().tables[lang];
    auto it = t.find(std::string(term));
    return it == t.end() ? nullptr : &it->second;
}

}  // namespace

// Drops the loaded tables, including those given through SetTable; the current language stays and
// is read from the new directory when next needed.
void Localization::SetDirectory(std::string dir) {
    State& s = S();
    s.dir = std::move(dir);
    s.tables.clear();
    s.names.clear();
    s.failed.clear();
    ++s.revision;
}

// Keeps the part before the first separator, in lower case: "pt_BR.UTF-8" becomes "pt". "C" and
// "POSIX" name no language and give an empty string.
std::string Localization::NormalizeCode(std::string_view code) {
    std::string out;
    for (char c : code) {
        if (c == '_' || c == '-' || c == '.' || c == '@') break;
        out.push_back(static_cast<char>(std::tolower(static_cast<unsigned char>(c))));
    }
    if (out == "c" || out == "posix") return "";
    return out;
}

bool Localization::SetLanguage(std::string_view language) {
    std::string lang = NormalizeCode(language);
    State& s = S();
    if (lang.empty() || !LoadTable(lang)) {
        Log::Warning("localisation: no table for language \"" + std::string(language) + "\"; staying with \"" +
                     s.current + "\"");
        return false;
    }
    // Choosing the language already in use leaves the revision alone, so no text is refreshed for
    // nothing.
    if (lang != s.current) {
        s.current = lang;
        ++s.revision;
    }
    return true;
}

const std::string& Localization::CurrentLanguage() { return S().current; }

std::string Localization::SystemLanguage() {
    if (SDL_Locale* locales = SDL_GetPreferredLocales()) {
        // Copied into a string before the locale list that owns the text is freed.
        std::string lang = locales[0].language ? NormalizeCode(locales[0].language) : "";
        SDL_free(locales);
        if (!lang.empty()) return lang;
    }
    // A variable that normalises to nothing, such as "C", passes the choice on to the next.
    for (const char* var : {"LC_ALL", "LC_MESSAGES", "LANG"})
        if (const char* v = std::getenv(var); v && *v) {
            std::string lang = NormalizeCode(v);
            if (!lang.empty()) return lang;
        }
    return "en";
}

void Localization::UseSystemLanguage() {
    std::string lang = SystemLanguage();
    // Trying the table first avoids SetLanguage's warning when the system's language simply has no
    // translation.
    if (lang != "en" && LoadTable(lang)) {
        SetLanguage(lang);
        return;
    }
    SetLanguage("en");
}

std::vector<std::string> Localization::AvailableLanguages() {
    std::set<std::string> langs;
    for (auto& [lang, t] : S().tables) langs.insert(lang);
    std::error_code ec;
    // With the error code, a directory that cannot be opened adds no entries instead of throwing.
    // The set merges files with loaded tables and sorts the result.
    for (auto& entry : std::filesystem::directory_iterator(Directory(), ec))
        if (entry.path().extension() == ".json") langs.insert(entry.path().stem().string());
    return {langs.begin(), langs.end()};
}

std::string Localization::LanguageName(std::string_view language) {
    std::string code(language);
    if (!LoadTable(code)) return code;
    auto it = S().names.find(code);
    return it == S().names.end() ? code : it->second;
}

std::string Localization::Get(std::string_view term) {
    State& s = S();
    if (const std::string* t = Lookup(s.current, term)) return *t;
    std::string key(term);
    if (const std::string* en = s.current != "en" ? Lookup("en", term) : nullptr) {
        // insert reports whether the key is new, so each missing text is warned about once per
        // language until Reset.
        if (s.warned.insert(s.current + "|" + key).second)
            Log::Warning("localisation: \"" + key + "\" has no " + s.current + " text; using English");
        return *en;
    }
    if (s.warned.insert("|" + key).second) Log::Warning("localisation: unknown term \"" + key + "\"");
    return key;
}

std::string Localization::Substitute(std::string text, const std::vector<std::string>& args) {
    for (size_t i = 0; i < args.size(); ++i) {
        std::string mark(1, '{');
        mark += std::to_string(i);
        mark += '}';
        // The search goes on after the inserted text; otherwise an argument containing its own
        // mark, such as "{0}", would be replaced forever.
        for (size_t at = text.find(mark); at != std::string::npos; at = text.find(mark, at + args[i].size()))
            text.replace(at, mark.size(), args[i]);
    }
    return text;
}

std::string Localization::Format(std::string_view term, const std::vector<std::string>& args) {
    return Substitute(Get(term), args);
}

// Asks about this one language without falling back to English, and may load its table to answer.
bool Localization::Has(std::string_view language, std::string_view term) {
    return Lookup(NormalizeCode(language), term) != nullptr;
}

unsigned Localization::revision() { return S().revision; }

// LoadTable finds this entry first, so no file is read for the language afterwards.
void Localization::SetTable(const std::string& language, std::map<std::string, std::string> terms) {
    State& s = S();
    s.tables[language] = std::move(terms);
    s.failed.erase(language);
    ++s.revision;
}

// The directory is kept, and the revision counts on rather than restarting, so that holders of old
// texts notice the change.
void Localization::Reset() {
    State& s = S();
    s.tables.clear();
    s.names.clear();
    s.failed.clear();
    s.warned.clear();
    s.current = "en";
    ++s.revision;
}

}  // namespace pk
