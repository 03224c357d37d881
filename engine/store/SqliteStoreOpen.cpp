#include <sqlite3.h>
#include <unistd.h>

#include <filesystem>

#include "engine/core/Log.hpp"
#include "engine/store/MemoryStore.hpp"
#include "engine/store/RetryingStore.hpp"
#include "engine/store/SqliteStore.hpp"
#include "engine/store/internal/DamagedStoreFile.hpp"
#include "engine/store/internal/StoreSalvage.hpp"

namespace pk {

struct SqliteStore::OpenAttempt {
    std::unique_ptr<SqliteStore> store;
    OpenFailure failure = OpenFailure::None;
    std::string problem;
};

namespace {

namespace fs = std::filesystem;

constexpr const char* kCreateTable = "CREATE TABLE kv (key TEXT PRIMARY KEY NOT NULL, value NOT NULL) WITHOUT ROWID";

// SQLite reads ":memory:" and "file:..." as something other than a plain file path.
std::string SqliteFileName(const std::string& path) {
    if (path == ":memory:" || path.starts_with("file:")) return "./" + path;
    return path;
}

// Damage that lives in the file itself. Anything else (an I/O error, a full disk, a lock
// held by another process, permissions) may pass, and is no reason to move a player's save
// away.
bool IsDamage(int rc) {
    int primary = rc & 0xff;
    return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT;
}

struct Check {
    int rc = SQLITE_OK;
    std::string problem;
    bool Failed() const { return rc != SQLITE_OK || !problem.empty(); }
};

Check Failure(sqlite3* db, int rc, const std::string& what) { return {rc, what + ": " + SqliteError(db)}; }

// Runs a statement without parameters and gives the first column of each row.
template <typename OnRow>
int Query(sqlite3* db, const char* sql, OnRow onRow) {
    sqlite3_stmt* raw = nullptr;
    int rc = sqlite3_prepare_v2(db, sql, -1, &raw, nullptr);
    SqliteStatement stmt(raw);
    if (rc != SQLITE_OK) return rc;
    while ((rc = sqlite3_step(raw)) == SQLITE_ROW) onRow(raw);
    return rc == SQLITE_DONE ? SQLITE_OK : rc;
}

std::string Text(sqlite3_stmt* stmt, int col) {
    const auto* t = reinterpret_cast<const char*>(sqlite3_column_text(stmt, col));
    return t ? t : "";
}

Check QuickCheck(sqlite3* db) {
    std::string first;
    int rc = Query(db, "PRAGMA quick_check", [&](sqlite3_stmt* s) {
        if (first.empty()) first = Text(s, 0);
    });
    if (rc != SQLITE_OK) return Failure(db, rc, "cannot read it");
    if (first != "ok") return {SQLITE_CORRUPT, "integrity check failed: " + first};
    return {};
}

// Empty file: nothing to check. Otherwise the file must hold our table; what only adds to it
// (more tables, indexes, views, triggers, a column that may be left out) is left alone.
Check CheckSchema(sqlite3* db, bool* empty) {
    int objects = 0;
    bool hasTable = false;
    int rc = Query(db, "SELECT type || ' ' || name FROM sqlite_master WHERE name NOT LIKE 'sqlite\\_%' ESCAPE '\\'",
                   [&](sqlite3_stmt* s) {
                       ++objects;
                       hasTable = hasTable || Text(s, 0) == "table kv";
                   });
    if (rc != SQLITE_OK) return Failure(db, rc, "cannot read its schema");
    *empty = objects == 0;
    if (*empty) return {};
    if (!hasTable) return {SQLITE_CORRUPT, "it holds a schema of something else (no table kv)"};
    std::string columns, extra;
    rc = Query(db,
               "SELECT name || ':' || type || ':' || \"notnull\" || ':' || pk, \"notnull\" AND dflt_value IS NULL "
               "FROM pragma_table_info('kv')",
               [&](sqlite3_stmt* s) {
                   std::string c = Text(s, 0);
                   if (c.starts_with("key:") || c.starts_with("value:"))
                       columns += c + " ";
                   else if (sqlite3_column_int(s, 1) != 0 || !c.ends_with(":0"))
                       extra += c + " ";
               });
    if (rc != SQLITE_OK) return Failure(db, rc, "cannot read its table");
    if (columns != "key:TEXT:1:1 value::1:0 " || !extra.empty())
        return {SQLITE_CORRUPT, "its table kv has the wrong columns (" + columns + extra + ")"};
    return {};
}

// SQLite opens a store whose -wal or -shm it may not write, and then fails every write; such
// a file is found here instead, and said once.
Check CheckCompanions(const std::string& path) {
    for (const char* c : {"-wal", "-shm"}) {
        const std::string companion = path + c;
        std::error_code ec;
        if (fs::exists(fs::symlink_status(companion, ec)) && access(companion.c_str(), R_OK | W_OK) != 0)
            return {SQLITE_READONLY, "its " + std::string(c) + " file " + companion + " is read-only"};
    }
    return {};
}

Check Configure(sqlite3* db, bool empty) {
    std::string mode;
    int rc = Query(db, "PRAGMA journal_mode = WAL", [&](sqlite3_stmt* s) { mode = Text(s, 0); });
    if (rc != SQLITE_OK) return Failure(db, rc, "cannot switch it to WAL");
    if (mode != "wal") return {SQLITE_CANTOPEN, "cannot switch it to WAL (it stays in " + mode + " mode)"};
    // Durability: a commit in WAL mode is write()n to the -wal file before the call returns.
    // From then on it sits in the kernel's page cache and survives the process being killed
    // at any moment (SIGKILL, a crash, the OS reclaiming the app), so NORMAL is enough for
    // that; FULL would add an fsync to every write on the game thread. Only a power cut or a
    // kernel crash can take the last commits since a checkpoint (never the file's
    // consistency); checkpoints, which do fsync, run on the background thread.
    // The automatic checkpoint is switched off here because it would run on the writer;
    // journal_size_limit trims the WAL file each time it starts over.
    const char* setup[] = {"PRAGMA synchronous = NORMAL", "PRAGMA wal_autocheckpoint = 0",
                           "PRAGMA journal_size_limit = 1048576"};
    for (const char* sql : setup) {
        if ((rc = Query(db, sql, [](sqlite3_stmt*) {})) != SQLITE_OK) return Failure(db, rc, sql);
    }
    if (empty && (rc = sqlite3_exec(db, kCreateTable, nullptr, nullptr, nullptr)) != SQLITE_OK)
        return Failure(db, rc, "cannot create the table");
    return {};
}

void Put(KeyValueStore& store, const StoreEntry& e) {
    if (auto* i = std::get_if<int>(&e.value)) store.SetInt(e.key, *i);
    if (auto* f = std::get_if<float>(&e.value)) store.SetFloat(e.key, *f);
    if (auto* t = std::get_if<std::string>(&e.value)) store.SetString(e.key, *t);
}

}  // namespace

SqliteStore::OpenAttempt SqliteStore::TryOpen(const std::string& path, const SqliteStoreOptions& options) {
    OpenAttempt attempt;
    auto fail = [&](OpenFailure failure, std::string problem) {
        attempt.failure = failure;
        attempt.problem = std::move(problem);
        return std::move(attempt);
    };
    if (path.empty()) return fail(OpenFailure::Unusable, "no save file path given");
    const std::string fileName = SqliteFileName(path);
    if (Check companions = CheckCompanions(path); companions.Failed())
        return fail(OpenFailure::Unusable, companions.problem);

    sqlite3* raw = nullptr;
    int rc = sqlite3_open_v2(fileName.c_str(), &raw, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    SqliteConnection db(raw);
    // Opening reads nothing yet: a file that cannot be opened (permissions, a folder in its
    // place) says nothing about what it holds.
    if (rc != SQLITE_OK) return fail(OpenFailure::Unusable, "cannot open it: " + SqliteError(db.get()));
    sqlite3_extended_result_codes(db.get(), 1);
    sqlite3_busy_timeout(db.get(), options.busyTimeoutMs);
    // Until the file is known to be ours, closing must not checkpoint into it or delete a
    // WAL beside it: a file that gets moved aside must be kept as it was found.
    sqlite3_db_config(db.get(), SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);

    bool empty = false;
    Check check = QuickCheck(db.get());
    if (!check.Failed()) check = CheckSchema(db.get(), &empty);
    if (check.Failed()) return fail(IsDamage(check.rc) ? OpenFailure::Damaged : OpenFailure::Unusable, check.problem);
    if (sqlite3_db_readonly(db.get(), "main") == 1) return fail(OpenFailure::Unusable, "the file is read-only");
    check = Configure(db.get(), empty);
    if (check.Failed()) return fail(IsDamage(check.rc) ? OpenFailure::Damaged : OpenFailure::Unusable, check.problem);

    sqlite3_db_config(db.get(), SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);
    std::unique_ptr<SqliteStore> store(new SqliteStore(path, std::move(db), options));
    std::string error;
    if (!store->Prepare(&error)) return fail(OpenFailure::Unusable, error);
    store->StartCheckpointer(fileName);
    attempt.store = std::move(store);
    return attempt;
}

std::unique_ptr<SqliteStore> SqliteStore::Open(const std::string& path, std::string* error,
                                               const SqliteStoreOptions& options) {
    OpenAttempt attempt = TryOpen(path, options);
    if (!attempt.store && error) *error = attempt.problem;
    return std::move(attempt.store);
}

std::unique_ptr<KeyValueStore> SqliteStore::OpenOrRecover(const std::string& path, StoreOpenReport* report,
                                                          const SqliteStoreOptions& options) {
    StoreOpenReport local;
    StoreOpenReport& r = report ? *report : local;
    r = {};
    std::error_code ec;
    const fs::path parent = fs::path(path).parent_path();
    // A folder that cannot be made shows up below as a file that cannot be opened.
    if (!parent.empty()) fs::create_directories(parent, ec);

    OpenAttempt first = TryOpen(path, options);
    if (first.store) return std::move(first.store);
    r.problem = first.problem;
    const std::string what = "save file " + path;
    auto retrying = [&](const std::string& why, std::vector<StoreEntry> seed) -> std::unique_ptr<KeyValueStore> {
        r.outcome = StoreOpenOutcome::InMemory;
        Log::Error("Store: " + why + "; progress is kept in memory and saved once the file can be written");
        return std::make_unique<RetryingStore>(
            seed, [path, options]() -> std::unique_ptr<KeyValueStore> { return Open(path, nullptr, options); },
            options.retryInterval);
    };
    if (first.failure != OpenFailure::Damaged)
        return retrying("cannot write " + what + " now (" + r.problem + ")", ReadStoreReadOnly(path));

    MoveAsideResult moved = MoveDamagedStoreAside(path, std::time(nullptr));
    r.movedTo = moved.movedTo;
    if (!moved.error.empty()) {
        r.outcome = StoreOpenOutcome::InMemory;
        Log::Error("Store: " + what + " is damaged (" + r.problem + ") and could not be moved aside (" + moved.error +
                   "); progress will not be saved this session");
        auto memory = std::make_unique<MemoryStore>();
        for (StoreEntry& e : SalvageStoreFile(r.movedTo.empty() ? path : r.movedTo)) Put(*memory, e);
        return memory;
    }
    std::vector<StoreEntry> salvaged = SalvageStoreFile(r.movedTo);
    OpenAttempt fresh = TryOpen(path, options);
    if (!fresh.store)
        return retrying(what + " was damaged (" + r.problem + ") and moved to " + r.movedTo +
                            ", but a new one cannot be created (" + fresh.problem + ")",
                        std::move(salvaged));
    for (const StoreEntry& e : salvaged) Put(*fresh.store, e);
    r.outcome = StoreOpenOutcome::Recovered;
    Log::Error("Store: " + what + " was damaged (" + r.problem + "); kept it as " + r.movedTo +
               " and started with the " + std::to_string(salvaged.size()) + " entr" +
               (salvaged.size() == 1 ? "y" : "ies") + " that could still be read");
    return std::move(fresh.store);
}

}  // namespace pk
