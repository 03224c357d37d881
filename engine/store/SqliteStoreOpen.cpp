#include <sqlite3.h>

#include <filesystem>

#include "engine/core/Log.hpp"
#include "engine/store/DamagedStoreFile.hpp"
#include "engine/store/MemoryStore.hpp"
#include "engine/store/SqliteStore.hpp"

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

// Damage that lives in the file itself. Anything else (a lock held by another process,
// permissions, a full disk) may pass, and is no reason to move a player's save away.
bool IsDamage(int rc) {
    int primary = rc & 0xff;
    return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT || primary == SQLITE_IOERR;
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

// Empty file: nothing to check. Otherwise the file must hold exactly our table.
Check CheckSchema(sqlite3* db, bool* empty) {
    std::vector<std::string> objects;
    int rc = Query(db, "SELECT type || ' ' || name FROM sqlite_master WHERE name NOT LIKE 'sqlite\\_%' ESCAPE '\\'",
                   [&](sqlite3_stmt* s) { objects.push_back(Text(s, 0)); });
    if (rc != SQLITE_OK) return Failure(db, rc, "cannot read its schema");
    *empty = objects.empty();
    if (*empty) return {};
    if (objects.size() != 1 || objects[0] != "table kv") {
        std::string list;
        for (const auto& o : objects) list += (list.empty() ? "" : ", ") + o;
        return {SQLITE_CORRUPT, "it holds a schema of something else (" + list + ")"};
    }
    std::string columns;
    rc = Query(db, "SELECT name || ':' || type || ':' || \"notnull\" || ':' || pk FROM pragma_table_info('kv')",
               [&](sqlite3_stmt* s) { columns += Text(s, 0) + " "; });
    if (rc != SQLITE_OK) return Failure(db, rc, "cannot read its table");
    if (columns != "key:TEXT:1:1 value::1:0 ")
        return {SQLITE_CORRUPT, "its table kv has the wrong columns (" + columns + ")"};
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
    std::error_code ec;
    const bool existed = fs::exists(fs::symlink_status(path, ec));

    sqlite3* raw = nullptr;
    int rc = sqlite3_open_v2(fileName.c_str(), &raw, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    SqliteConnection db(raw);
    if (rc != SQLITE_OK) {
        // A file that exists but cannot even be opened is as lost as a damaged one.
        bool busy = (rc & 0xff) == SQLITE_BUSY || (rc & 0xff) == SQLITE_LOCKED;
        return fail(existed && !busy ? OpenFailure::Damaged : OpenFailure::Unusable,
                    "cannot open it: " + SqliteError(db.get()));
    }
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
    auto inMemory = [&](const std::string& why) -> std::unique_ptr<KeyValueStore> {
        r.outcome = StoreOpenOutcome::InMemory;
        Log::Error("Store: " + why + "; progress will not be saved this session");
        return std::make_unique<MemoryStore>();
    };
    const std::string what = "save file " + path;
    if (first.failure != OpenFailure::Damaged) return inMemory("cannot use " + what + " (" + r.problem + ")");

    MoveAsideResult moved = MoveDamagedStoreAside(path, std::time(nullptr));
    r.movedTo = moved.movedTo;
    if (!moved.error.empty())
        return inMemory(what + " is damaged (" + r.problem + ") and could not be moved aside (" + moved.error + ")");
    OpenAttempt fresh = TryOpen(path, options);
    if (!fresh.store)
        return inMemory(what + " was damaged (" + r.problem + ") and moved to " + r.movedTo +
                        ", but a new one cannot be created (" + fresh.problem + ")");
    r.outcome = StoreOpenOutcome::Recovered;
    Log::Error("Store: " + what + " was damaged (" + r.problem + "); kept it as " + r.movedTo +
               " and started with an empty store");
    return std::move(fresh.store);
}

}  // namespace pk
