/*
 * Pulls key/value rows out of a store file, either in place without writing or, for a damaged
 * file, from a scratch copy. Both routes open a file: URI and run Scan, which gathers rows in a
 * map by key; Entries then turns the map into a list in key order. When the salvage queries stop
 * early, the raw leaf pages are read as well. The first value found for a key wins, so the order
 * of the passes is also their order of preference.
 */
#include "engine/store/internal/StoreSalvage.hpp"

#include <sqlite3.h>

#include <climits>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>

#include "engine/store/SqliteHandle.hpp"
#include "engine/store/internal/LeafPageScan.hpp"

namespace pk {
namespace {

namespace fs = std::filesystem;
using Rows = std::map<std::string, StoreValue>;

// Escapes what would end or alter the path part of a file: URI: "a#1?.db" becomes "a%231%3f.db",
// so the query string a caller appends is the only one SQLite sees.
std::string UriPath(const std::string& path) {
    std::string out;
    for (char c : path) {
        if (c == '%')
            out += "%25";
        else if (c == '?')
            out += "%3f";
        else if (c == '#')
            out += "%23";
        else
            out.push_back(c);
    }
    return out;
}

bool ColumnValue(sqlite3_stmt* stmt, int col, StoreValue* out) {
    switch (sqlite3_column_type(stmt, col)) {
        case SQLITE_INTEGER: {
            sqlite3_int64 v = sqlite3_column_int64(stmt, col);
            // Integers are stored as int, so a wider one is refused, not truncated, and Scan drops
            // its row.
            if (v < INT_MIN || v > INT_MAX) return false;
            *out = static_cast<int>(v);
            return true;
        }
        case SQLITE_FLOAT:
            *out = static_cast<float>(sqlite3_column_double(stmt, col));
            return true;
        case SQLITE_TEXT: {
            const auto* t = reinterpret_cast<const char*>(sqlite3_column_text(stmt, col));
            *out = std::string(t ? t : "", static_cast<size_t>(sqlite3_column_bytes(stmt, col)));
            return true;
        }
        // NULL and blob values have no StoreValue form.
        default:
            return false;
    }
}

// Adds the rows one query reaches, keeping rows already found; true when it read to the end.
bool Scan(sqlite3* db, const char* sql, Rows& rows) {
    sqlite3_stmt* raw = nullptr;
    if (sqlite3_prepare_v2(db, sql, -1, &raw, nullptr) != SQLITE_OK) return false;
    SqliteStatement stmt(raw);
    int rc;
    while ((rc = sqlite3_step(raw)) == SQLITE_ROW) {
        StoreValue value;
        // A skipped row does not make the scan incomplete; only a failing prepare or step does.
        if (sqlite3_column_type(raw, 0) != SQLITE_TEXT || !ColumnValue(raw, 1, &value)) continue;
        const auto* k = reinterpret_cast<const char*>(sqlite3_column_text(raw, 0));
        rows.try_emplace(std::string(k, static_cast<size_t>(sqlite3_column_bytes(raw, 0))), std::move(value));
    }
    // On false, the rows read before the error are still in the map, and SalvageStoreFile builds
    // on them.
    return rc == SQLITE_DONE;
}

SqliteConnection OpenUri(const std::string& uri, int flags) {
    sqlite3* raw = nullptr;
    int rc = sqlite3_open_v2(uri.c_str(), &raw, flags | SQLITE_OPEN_URI, nullptr);
    // The handle gets its owner before rc is checked because SQLite can hand one back even from a
    // failed open, and it must be closed.
    SqliteConnection db(raw);
    if (rc != SQLITE_OK) return nullptr;
    sqlite3_db_config(db.get(), SQLITE_DBCONFIG_DEFENSIVE, 1, nullptr);
    sqlite3_db_config(db.get(), SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
    return db;
}

std::vector<StoreEntry> Entries(Rows rows) {
    std::vector<StoreEntry> out;
    out.reserve(rows.size());
    for (auto& [key, value] : rows) out.push_back({key, std::move(value)});
    return out;
}

std::string ReadAll(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void RemoveCopy(const std::string& copy) {
    std::error_code ec;
    for (const char* suffix : {"", "-wal", "-shm", "-journal"}) fs::remove(copy + suffix, ec);
}

}  // namespace

std::vector<StoreEntry> ReadStoreReadOnly(const std::string& path) {
    const char* ways[] = {"?mode=ro", "?immutable=1"};
    // immutable=1 makes SQLite ignore the WAL and so may miss the latest commits, which is why it
    // comes second. The map is new for each way, so a partial first read never mixes with the
    // second.
    for (const char* way : ways) {
        SqliteConnection db = OpenUri("file:" + UriPath(path) + way, SQLITE_OPEN_READONLY);
        Rows rows;
        if (db && Scan(db.get(), "SELECT key, value FROM kv", rows)) return Entries(std::move(rows));
    }
    return {};
}

std::vector<StoreEntry> SalvageStoreFile(const std::string& path) {
    // A copy, so that SQLite may replay the WAL and write beside it while the damaged file
    // stays exactly as it was found.
    const std::string copy = path + ".salvage";
    // A -wal left by an earlier run would otherwise be replayed into the new copy.
    RemoveCopy(copy);
    std::error_code ec;
    bool copied = fs::copy_file(path, copy, fs::copy_options::overwrite_existing, ec);
    // If the WAL exists but cannot be copied, the queries are skipped and the pages are read from
    // the original file.
    if (copied && fs::exists(path + "-wal", ec))
        copied = fs::copy_file(path + "-wal", copy + "-wal", fs::copy_options::overwrite_existing, ec);
    Rows rows;
    bool complete = false;
    if (copied) {
        if (SqliteConnection db = OpenUri("file:" + UriPath(copy), SQLITE_OPEN_READWRITE)) {
            complete = Scan(db.get(), "SELECT key, value FROM kv", rows);
            // Comes at the damage from the other end: if the page holding "m" is unreadable, the
            // first pass may stop after "l" while this one still collects "z" down to "n".
            if (!complete) Scan(db.get(), "SELECT key, value FROM kv ORDER BY key DESC", rows);
            // Puts the WAL's pages into the copy for the page reader below.
            sqlite3_exec(db.get(), "PRAGMA wal_checkpoint(TRUNCATE)", nullptr, nullptr, nullptr);
        }
    }
    if (!complete)
        for (StoreEntry& e : ScanLeafPages(ReadAll(copied ? copy : path))) rows.try_emplace(e.key, std::move(e.value));
    RemoveCopy(copy);
    return Entries(std::move(rows));
}

}  // namespace pk
