/*
 * Reads or edits the save store from the command line without starting the game. Both commands
 * open the same progress.db that RunGame plays from.
 */
#include "app/StoreCommands.hpp"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <nlohmann/json.hpp>

#include "engine/store/SqliteStore.hpp"

namespace pk::app {

int DumpStore(const std::string& dataDir) {
    auto store = SqliteStore::OpenOrRecover(dataDir + "/progress.db");
    // Starting from an object makes an empty store print as {} and not null.
    nlohmann::ordered_json out = nlohmann::ordered_json::object();
    for (const StoreEntry& e : store->All())
        std::visit([&](const auto& v) { out[e.key] = v; }, e.value);
    std::printf("%s\n", out.dump(2).c_str());
    return 0;
}

int StoreSet(const std::string& dataDir, const Options& o) {
    auto store = SqliteStore::OpenOrRecover(dataDir + "/progress.db");
    const std::string& v = o.storeValue;
    char* end = nullptr;
    // strtol and strtof set errno on overflow but never clear it, so an old value would look like
    // a failure.
    errno = 0;
    if (o.storeType == "int") {
        long n = std::strtol(v.c_str(), &end, 10);
        // long may be wider than 32 bits, so 2147483648 can parse and still has to be refused.
        if (v.empty() || *end || errno || n < INT32_MIN || n > INT32_MAX) {
            std::fprintf(stderr, "--store-set: \"%s\" is not a 32-bit integer\n", v.c_str());
            return 2;
        }
        store->SetInt(o.storeKey, static_cast<int>(n));
    } else if (o.storeType == "float") {
        float f = std::strtof(v.c_str(), &end);
        if (v.empty() || *end || errno) {
            std::fprintf(stderr, "--store-set: \"%s\" is not a number\n", v.c_str());
            return 2;
        }
        store->SetFloat(o.storeKey, f);
    } else {
        store->SetString(o.storeKey, v);
    }
    return 0;
}

}  // namespace pk::app
