/*
 * Saves typed values in one SQLite table and remembers in known_ what a key was last read or
 * written as. The constructor takes an open connection, Prepare must then compile the statements
 * before any read or write, and StartCheckpointer installs the commit hook. Getters go through
 * Lookup, which queries SQLite when known_ has no entry. Setters go through Write, which commits
 * first, then updates known_, logs deferred warnings and notifies. OnWalCommit runs inside the
 * committing call and decides whether this thread must checkpoint the WAL.
 */
#include "engine/store/SqliteStore.hpp"

#include <sqlite3.h>

#include <climits>
#include <optional>

#include "engine/core/Log.hpp"

namespace pk {
namespace {

// SQLITE_STATIC makes SQLite keep the pointer instead of copying the text, so key must stay alive
// and unchanged until the statement is unbound. In each caller the SqliteStatementUse ends before
// the key does.
void BindKey(sqlite3_stmt* stmt, const std::string& key) {
    sqlite3_bind_text(stmt, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
}

void BindValue(sqlite3_stmt* stmt, int index, const StoreValue& value) {
    if (const int* i = std::get_if<int>(&value)) {
        sqlite3_bind_int(stmt, index, *i);
    } else if (const float* f = std::get_if<float>(&value)) {
        // The value column has no declared type, so SQLite keeps 2.0 as REAL and it comes back as
        // a float, not an int.
        sqlite3_bind_double(stmt, index, *f);
    } else {
        const auto& s = std::get<std::string>(value);
        sqlite3_bind_text(stmt, index, s.data(), static_cast<int>(s.size()), SQLITE_STATIC);
    }
}

std::string ColumnText(sqlite3_stmt* stmt, int col) {
    // The text must be fetched before its byte count: this call may convert the column to UTF-8,
    // and the count then describes that form.
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt, col));
    return text ? std::string(text, static_cast<size_t>(sqlite3_column_bytes(stmt, col))) : std::string();
}

// False for a value this store could not have written (edited from outside): a BLOB, or
// an integer beyond int. Readers then get their default.
bool ColumnValue(sqlite3_stmt* stmt, int col, StoreValue* out) {
    switch (sqlite3_column_type(stmt, col)) {
        case SQLITE_INTEGER: {
            // Read at 64 bits so that the range check sees the whole number; 2147483648 is refused
            // here instead of wrapping to a negative int.
            sqlite3_int64 v = sqlite3_column_int64(stmt, col);
            if (v < INT_MIN || v > INT_MAX) return false;
            out->emplace<int>(static_cast<int>(v));
            return true;
        }
        case SQLITE_FLOAT:
            out->emplace<float>(static_cast<float>(sqlite3_column_double(stmt, col)));
            return true;
        case SQLITE_TEXT:
            out->emplace<std::string>(ColumnText(stmt, col));
            return true;
        default:
            return false;
    }
}

// No conversion between types: a key saved as the float 2.0 gives GetInt its default, not 2.
template <typename T>
T Pick(const std::optional<StoreValue>& value, const T& def) {
    if (!value) return def;
    const T* held = std::get_if<T>(&*value);
    return held ? *held : def;
}

}  // namespace

SqliteStore::SqliteStore(std::string path, SqliteConnection db, const SqliteStoreOptions& options)
    : path_(std::move(path)), db_(std::move(db)), options_(options) {}

SqliteStore::~SqliteStore() {
    checkpointer_.reset();
    // The hook holds a raw pointer to this store, so it is removed while db_ is still open.
    sqlite3_wal_hook(db_.get(), nullptr, nullptr);
    // The statements go next; closing the last connection then checkpoints the rest of the
    // WAL and removes it. That fsync happens here, once, when the game shuts the store.
}

// BindKey fills ?1 and Write binds the value to ?2, so changed SQL must keep those positions. A
// failure leaves the later statements null, so the store must not be used after false.
bool SqliteStore::Prepare(std::string* error) {
    struct Item {
        SqliteStatement* stmt;
        const char* sql;
    };
    const Item items[] = {
        {&find_, "SELECT value FROM kv WHERE key = ?1"},
        {&upsert_,
         "INSERT INTO kv (key, value) VALUES (?1, ?2) ON CONFLICT (key) DO UPDATE SET value = excluded.value"},
        {&erase_, "DELETE FROM kv WHERE key = ?1"},
        {&eraseAll_, "DELETE FROM kv"},
        {&all_, "SELECT key, value FROM kv ORDER BY key"},
        {&keys_, "SELECT key FROM kv ORDER BY key"},
    };
    for (const Item& item : items) {
        sqlite3_stmt* raw = nullptr;
        if (sqlite3_prepare_v3(db_.get(), item.sql, -1, SQLITE_PREPARE_PERSISTENT, &raw, nullptr) != SQLITE_OK) {
            if (error) *error = "cannot prepare \"" + std::string(item.sql) + "\": " + SqliteError(db_.get());
            return false;
        }
        item.stmt->reset(raw);
    }
    return true;
}

void SqliteStore::StartCheckpointer(const std::string& fileName) {
    std::string error;
    if (sqlite3_threadsafe() != 0) {
        checkpointer_ = SqliteCheckpointer::Start(fileName, options_.checkpointInterval, options_.checkpointSoonFrames,
                                                  options_.busyTimeoutMs, &error);
    } else {
        error = "this SQLite library is built without thread support";
    }
    if (!checkpointer_)
        Log::Warning("Store: no background checkpointer (" + error + "); the game thread checkpoints instead");
    // Replaces SQLite's own automatic checkpoint, which would run on the writer.
    sqlite3_wal_hook(db_.get(), &SqliteStore::OnWalCommit, this);
}

int SqliteStore::OnWalCommit(void* self, sqlite3* db, const char*, int walFrames) {
    auto* store = static_cast<SqliteStore*>(self);
    if (store->checkpointer_) {
        std::string warning = store->checkpointer_->NoteCommit(walFrames);
        if (!warning.empty()) store->deferredWarning_ = std::move(warning);
    }
    // With the default options, a commit that leaves 300 frames is left to the background thread,
    // because the writer's limit is then 4096. Without that thread the limit is 256 and the same
    // commit checkpoints here.
    int limit = store->checkpointer_ ? store->options_.writerCheckpointFrames : store->options_.checkpointSoonFrames;
    if (walFrames >= limit) {
        if (store->checkpointer_ && !store->warnedWriterCheckpoint_) {
            store->deferredWarning_ =
                "Store: the WAL reached " + std::to_string(walFrames) +
                " frames before the background checkpointer emptied it; the game thread checkpoints";
            store->warnedWriterCheckpoint_ = true;
        }
        // Passive: copies what it can without waiting on anybody; the next write then
        // starts the WAL over, so it cannot keep growing.
        sqlite3_wal_checkpoint_v2(db, "main", SQLITE_CHECKPOINT_PASSIVE, nullptr, nullptr);
    }
    // The transaction is already committed by now; an error code returned here would make the
    // write look failed. The checkpoint's own result is therefore ignored, and later commits over
    // the limit try again.
    return SQLITE_OK;
}

bool SqliteStore::Lookup(const std::string& key, std::optional<StoreValue>* value) const {
    if (auto it = known_.find(key); it != known_.end()) {
        *value = it->second.value;
        return it->second.present;
    }
    SqliteStatementUse use(find_);
    BindKey(use.get(), key);
    int rc = sqlite3_step(use.get());
    if (rc == SQLITE_ROW) {
        // An unsupported value leaves value empty while the row still counts as present: HasKey is
        // true and the getters give their default.
        if (!ColumnValue(use.get(), 0, &value->emplace())) value->reset();
        known_.insert_or_assign(key, Known{true, *value});
        return true;
    }
    // Only a completed search proves the key absent, and that is remembered too. A failed read is
    // not, so the next call queries again.
    if (rc == SQLITE_DONE)
        known_.insert_or_assign(key, Known{});
    else
        Log::Error("Store: could not read key '" + key + "': " + SqliteError(db_.get()));
    return false;
}

int SqliteStore::GetInt(const std::string& key, int def) const {
    std::optional<StoreValue> value;
    Lookup(key, &value);
    return Pick(value, def);
}

float SqliteStore::GetFloat(const std::string& key, float def) const {
    std::optional<StoreValue> value;
    Lookup(key, &value);
    return Pick(value, def);
}

std::string SqliteStore::GetString(const std::string& key, const std::string& def) const {
    std::optional<StoreValue> value;
    Lookup(key, &value);
    return Pick(value, def);
}

bool SqliteStore::HasKey(const std::string& key) const {
    std::optional<StoreValue> value;
    return Lookup(key, &value);
}

void SqliteStore::FlushDeferredWarning() {
    if (deferredWarning_.empty()) return;
    std::string warning;
    warning.swap(deferredWarning_);
    Log::Warning(warning);
}

void SqliteStore::Write(const std::string& key, const StoreValue& value) {
    bool ok;
    {
        // The scope ends before observers are told, so upsert_ is already reset if one of them
        // writes to the store.
        SqliteStatementUse use(upsert_);
        BindKey(use.get(), key);
        BindValue(use.get(), 2, value);
        ok = sqlite3_step(use.get()) == SQLITE_DONE;
        if (!ok) Log::Error("Store: could not save key '" + key + "': " + SqliteError(db_.get()));
    }
    if (ok)
        known_.insert_or_assign(key, Known{true, value});
    else
        known_.erase(key);
    FlushDeferredWarning();
    if (ok) NotifyWrite(key, value);
}

void SqliteStore::SetInt(const std::string& key, int value) { Write(key, value); }

void SqliteStore::SetFloat(const std::string& key, float value) {
    if (AcceptFloat(key, value)) Write(key, value);
}

void SqliteStore::SetString(const std::string& key, const std::string& value) { Write(key, value); }

void SqliteStore::DeleteKey(const std::string& key) {
    bool removed = false;
    {
        SqliteStatementUse use(erase_);
        BindKey(use.get(), key);
        // Deleting a missing key also ends in SQLITE_DONE, so the change count tells whether a row
        // went; with 0 no observer is called.
        if (sqlite3_step(use.get()) == SQLITE_DONE)
            removed = sqlite3_changes(db_.get()) > 0;
        else
            Log::Error("Store: could not delete key '" + key + "': " + SqliteError(db_.get()));
    }
    known_.erase(key);
    FlushDeferredWarning();
    if (removed) NotifyDelete(key);
}

bool SqliteStore::Exec(const char* sql, const char* what) {
    if (sqlite3_exec(db_.get(), sql, nullptr, nullptr, nullptr) == SQLITE_OK) return true;
    Log::Error(std::string("Store: could not ") + what + ": " + SqliteError(db_.get()));
    return false;
}

void SqliteStore::DeleteAll() {
    // The removed keys are only needed to report them; read them in the same transaction
    // as the delete so the report matches what went.
    std::vector<std::string> removed;
    // Cleared before anything can fail, so each early return below leaves reads going to the file.
    known_.clear();
    bool report = HasDeleteObserver();
    // IMMEDIATE takes the write lock at once, so no other connection can change rows between
    // listing the keys and deleting them. Without an observer the single DELETE is its own
    // transaction.
    if (report && !Exec("BEGIN IMMEDIATE", "start clearing the store")) return;
    bool ok = true;
    if (report) {
        SqliteStatementUse use(keys_);
        int rc;
        while ((rc = sqlite3_step(use.get())) == SQLITE_ROW) removed.push_back(ColumnText(use.get(), 0));
        ok = rc == SQLITE_DONE;
    }
    if (ok) {
        SqliteStatementUse use(eraseAll_);
        ok = sqlite3_step(use.get()) == SQLITE_DONE;
    }
    if (!ok) {
        Log::Error("Store: could not clear the store: " + SqliteError(db_.get()));
        if (report) Exec("ROLLBACK", "roll back clearing the store");
        return;
    }
    if (report && !Exec("COMMIT", "commit clearing the store")) {
        // A failed COMMIT can leave the transaction open, and later writes would then join it
        // instead of committing on their own.
        Exec("ROLLBACK", "roll back clearing the store");
        return;
    }
    FlushDeferredWarning();
    for (const auto& key : removed) NotifyDelete(key);
}

// Reads the table itself, neither using nor filling known_. If a step fails midway, the rows read
// so far are still returned after the error is logged.
std::vector<StoreEntry> SqliteStore::All() const {
    std::vector<StoreEntry> out;
    SqliteStatementUse use(all_);
    int rc;
    while ((rc = sqlite3_step(use.get())) == SQLITE_ROW) {
        StoreEntry& entry = out.emplace_back();
        entry.key = ColumnText(use.get(), 0);
        if (!ColumnValue(use.get(), 1, &entry.value)) {
            Log::Warning("Store: key '" + entry.key + "' holds a value of no known type; skipped");
            out.pop_back();
        }
    }
    if (rc != SQLITE_DONE) Log::Error("Store: could not list the store: " + SqliteError(db_.get()));
    return out;
}

// Does nothing without a background thread; commits then checkpoint through OnWalCommit.
void SqliteStore::RequestCheckpoint() {
    if (checkpointer_) checkpointer_->Request();
}

CheckpointStats SqliteStore::CheckpointerStats() const {
    return checkpointer_ ? checkpointer_->Stats() : CheckpointStats{};
}

}  // namespace pk
