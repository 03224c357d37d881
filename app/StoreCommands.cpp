/*
 * Reads and writes the save store from the command line. One command prints its entries as JSON;
 * the other converts a text value to its type, stores it and reads it back. In StoreSet, exit code
 * 2 means a bad value and 1 a store that could not keep it.
 */
#include "app/StoreCommands.hpp"

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <nlohmann/json.hpp>

#include "engine/store/SqliteStore.hpp"

namespace pk::app {

namespace {

// Text as a JSON string; bytes that are not UTF-8 become U+FFFD, and replaced is set.
std::string JsonText(const std::string& s, bool* replaced) {
    // dump throws on bytes that are not UTF-8, and only then is the text written again with
    // replacements. replaced is never cleared here, so one flag can cover a whole dump.
    try {
        return nlohmann::json(s).dump();
    } catch (const nlohmann::json::type_error&) {
        *replaced = true;
        return nlohmann::json(s).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    }
}

// JSON has no infinity; 1e999 is a number every JSON reader takes as the largest it has.
std::string JsonValue(const StoreValue& v, bool* replaced) {
    if (const int* i = std::get_if<int>(&v)) return std::to_string(*i);
    if (const float* f = std::get_if<float>(&v)) {
        // The library would print an infinite number as null.
        if (std::isinf(*f)) return *f > 0 ? "1e999" : "-1e999";
        return nlohmann::json(*f).dump();
    }
    return JsonText(std::get<std::string>(v), replaced);
}

}  // namespace

int DumpStore(const std::string& dataDir) {
    auto store = SqliteStore::OpenOrRecover(dataDir + "/progress.db");
    std::vector<StoreEntry> entries = store->All();
    bool replaced = false;
    std::string out = "{";
    for (size_t i = 0; i < entries.size(); ++i) {
        out += i == 0 ? "\n" : ",\n";
        out += "  " + JsonText(entries[i].key, &replaced) + ": " + JsonValue(entries[i].value, &replaced);
    }
    out += entries.empty() ? "}" : "\n}";
    std::printf("%s\n", out.c_str());
    if (replaced)
        std::fprintf(stderr, "--dump-store: some stored text is not UTF-8; its bad bytes are shown as U+FFFD\n");
    return 0;
}

int StoreSet(const std::string& dataDir, const Options& o) {
    StoreOpenReport report;
    auto store = SqliteStore::OpenOrRecover(dataDir + "/progress.db", &report);
    // An in-memory store would lose the value when the program ends, so the command stops before
    // writing.
    if (report.outcome == StoreOpenOutcome::InMemory) {
        std::fprintf(stderr, "--store-set: the save file cannot be written (%s); nothing was set\n",
                     report.problem.c_str());
        return 1;
    }
    const std::string& v = o.storeValue;
    char* end = nullptr;
    // strtol and strtof set errno on a range error but do not clear it on success.
    errno = 0;
    bool kept;
    if (o.storeType == "int") {
        long n = std::strtol(v.c_str(), &end, 10);
        if (v.empty() || *end || errno || n < INT32_MIN || n > INT32_MAX) {
            std::fprintf(stderr, "--store-set: \"%s\" is not a 32-bit integer\n", v.c_str());
            return 2;
        }
        store->SetInt(o.storeKey, static_cast<int>(n));
        // GetInt is given 0 as its fallback, so HasKey is needed to tell a stored 0 from a missing
        // key.
        kept = store->HasKey(o.storeKey) && store->GetInt(o.storeKey, 0) == static_cast<int>(n);
    } else if (o.storeType == "float") {
        float f = std::strtof(v.c_str(), &end);
        // "1e39" is beyond a float, so strtof sets errno and it is refused. NaN is refused too, as
        // it would not equal itself when read back.
        if (v.empty() || *end || errno || std::isnan(f)) {
            std::fprintf(stderr, "--store-set: \"%s\" is not a number\n", v.c_str());
            return 2;
        }
        store->SetFloat(o.storeKey, f);
        kept = store->HasKey(o.storeKey) && store->GetFloat(o.storeKey, 0) == f;
    } else {
        store->SetString(o.storeKey, v);
        kept = store->HasKey(o.storeKey) && store->GetString(o.storeKey, "") == v;
    }
    if (!kept) {
        std::fprintf(stderr, "--store-set: the store did not keep \"%s\"\n", o.storeKey.c_str());
        return 1;
    }
    return 0;
}

}  // namespace pk::app
