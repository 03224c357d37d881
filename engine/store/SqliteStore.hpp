#pragma once
#include <chrono>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>

#include "engine/store/KeyValueStore.hpp"
#include "engine/store/SqliteCheckpointer.hpp"
#include "engine/store/SqliteHandle.hpp"

namespace pk {

struct SqliteStoreOptions {
    // The background checkpointer wakes this often when something was written...
    std::chrono::milliseconds checkpointInterval{1000};
    // ...and at once when the WAL holds this many frames.
    int checkpointSoonFrames = 256;
    // Last resort that bounds the WAL if the background thread falls behind or is stuck:
    // past this many frames the writer checkpoints itself after its commit.
    int writerCheckpointFrames = 4096;
    // How long a statement waits for a lock held by another connection.
    int busyTimeoutMs = 5000;
    // While the file cannot be written, a write tries it again at most this often.
    std::chrono::milliseconds retryInterval{5000};
};

enum class StoreOpenOutcome {
    Opened,     // the file was healthy (or new)
    Recovered,  // the file was damaged, was moved aside, and a new store holds what could be read from it
    InMemory,   // the file cannot be written now: the session starts from what it holds, in memory,
                // and is saved once the file can be written again
};

struct StoreOpenReport {
    StoreOpenOutcome outcome = StoreOpenOutcome::Opened;
    std::string problem;  // why the file could not be used as it was (empty when Opened)
    std::string movedTo;  // where the damaged file now lies (Recovered, or InMemory after a move)
};

// The save store in one SQLite file: a table of (key, value) rows whose value keeps its
// own type (INTEGER, REAL or TEXT), in WAL mode. Every write is its own transaction,
// committed before the call returns.
class SqliteStore final : public KeyValueStore {
public:
    // Opens or creates the store at path. Returns null and sets error on any problem,
    // leaving an existing file as it was found.
    static std::unique_ptr<SqliteStore> Open(const std::string& path, std::string* error = nullptr,
                                             const SqliteStoreOptions& options = {});
    // Never fails. A damaged file (SQLite finds it corrupt, or it holds something other than
    // our table, or less) is moved aside (with its -wal, -shm and -journal) to
    // "<path>.corrupt-YYYYMMDD-HHMMSS" and a new store is created holding every row that can
    // still be read from it. A file that cannot be written now (an I/O error, a full disk, a
    // lock, a read-only -wal or -shm) is kept as it is: the session plays from memory and the
    // file is tried again (RetryingStore). Either way one error line goes to the log.
    static std::unique_ptr<KeyValueStore> OpenOrRecover(const std::string& path, StoreOpenReport* report = nullptr,
                                                        const SqliteStoreOptions& options = {});

    ~SqliteStore() override;
    SqliteStore(const SqliteStore&) = delete;
    SqliteStore& operator=(const SqliteStore&) = delete;

    int GetInt(const std::string& key, int def) const override;
    float GetFloat(const std::string& key, float def) const override;
    std::string GetString(const std::string& key, const std::string& def) const override;
    void SetInt(const std::string& key, int value) override;
    void SetFloat(const std::string& key, float value) override;
    void SetString(const std::string& key, const std::string& value) override;
    bool HasKey(const std::string& key) const override;
    void DeleteKey(const std::string& key) override;
    void DeleteAll() override;
    std::vector<StoreEntry> All() const override;

    // Asks the background thread to checkpoint now, e.g. when the app goes to the
    // background: that also puts the latest writes beyond the reach of a power cut.
    void RequestCheckpoint();
    CheckpointStats CheckpointerStats() const;
    bool HasBackgroundCheckpointer() const { return checkpointer_ != nullptr; }
    const std::string& Path() const { return path_; }

private:
    enum class OpenFailure { None, Damaged, Unusable };
    struct OpenAttempt;
    static OpenAttempt TryOpen(const std::string& path, const SqliteStoreOptions& options);

    SqliteStore(std::string path, SqliteConnection db, const SqliteStoreOptions& options);
    bool Prepare(std::string* error);
    void StartCheckpointer(const std::string& fileName);
    static int OnWalCommit(void* self, sqlite3* db, const char* dbName, int walFrames);

    // True when the key has a row; value is then its content, or null when of no known type.
    bool Lookup(const std::string& key, std::optional<StoreValue>* value) const;
    void Write(const std::string& key, const StoreValue& value);
    bool Exec(const char* sql, const char* what);
    // Warnings raised inside SQLite's commit hook are logged once the write is over.
    void FlushDeferredWarning();

    std::string path_;
    SqliteConnection db_;
    SqliteStoreOptions options_;
    SqliteStatement find_;
    SqliteStatement upsert_;
    SqliteStatement erase_;
    SqliteStatement eraseAll_;
    SqliteStatement all_;
    SqliteStatement keys_;
    std::unique_ptr<SqliteCheckpointer> checkpointer_;
    bool warnedWriterCheckpoint_ = false;
    std::string deferredWarning_;
    // What a key was last read or written as: the game asks for the same keys over and over
    // (a volume on every sound), and a query costs microseconds. This store is the file's
    // one writer while the game runs; a write or delete that fails drops its key from here.
    struct Known {
        bool present = false;
        std::optional<StoreValue> value;
    };
    mutable std::unordered_map<std::string, Known> known_;
};

}  // namespace pk
