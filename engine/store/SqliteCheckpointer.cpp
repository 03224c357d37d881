#include "engine/store/SqliteCheckpointer.hpp"

#include <sqlite3.h>

namespace pk {

std::unique_ptr<SqliteCheckpointer> SqliteCheckpointer::Start(const std::string& fileName,
                                                              std::chrono::milliseconds interval, int soonFrames,
                                                              int busyTimeoutMs, std::string* error) {
    sqlite3* raw = nullptr;
    int rc = sqlite3_open_v2(fileName.c_str(), &raw, SQLITE_OPEN_READWRITE, nullptr);
    SqliteConnection db(raw);
    if (rc == SQLITE_OK) {
        sqlite3_busy_timeout(db.get(), busyTimeoutMs);
        // A connection that has never read the file has not opened the WAL yet, and its
        // checkpoints would do nothing.
        rc = sqlite3_exec(db.get(), "SELECT count(*) FROM sqlite_master", nullptr, nullptr, nullptr);
    }
    if (rc != SQLITE_OK) {
        if (error) *error = SqliteError(db.get());
        return nullptr;
    }
    return std::unique_ptr<SqliteCheckpointer>(new SqliteCheckpointer(std::move(db), interval, soonFrames));
}

SqliteCheckpointer::SqliteCheckpointer(SqliteConnection db, std::chrono::milliseconds interval, int soonFrames)
    : db_(std::move(db)), interval_(interval), soonFrames_(soonFrames), thread_([this] { Run(); }) {}

SqliteCheckpointer::~SqliteCheckpointer() {
    {
        std::lock_guard lock(mutex_);
        stop_ = true;
    }
    wake_.notify_one();
    thread_.join();
}

std::string SqliteCheckpointer::NoteCommit(int walFrames) {
    bool soon = false;
    std::string warning;
    {
        std::lock_guard lock(mutex_);
        dirty_ = true;
        walFrames_ = walFrames;
        soon = walFrames >= soonFrames_;
        warning.swap(pendingWarning_);
    }
    if (soon) wake_.notify_one();
    return warning;
}

void SqliteCheckpointer::Request() {
    {
        std::lock_guard lock(mutex_);
        requested_ = true;
    }
    wake_.notify_one();
}

CheckpointStats SqliteCheckpointer::Stats() const {
    std::lock_guard lock(mutex_);
    return stats_;
}

void SqliteCheckpointer::Run() {
    std::unique_lock lock(mutex_);
    while (!stop_) {
        wake_.wait_for(lock, interval_,
                       [this] { return stop_ || requested_ || (dirty_ && walFrames_ >= soonFrames_); });
        if (stop_) break;
        if (!dirty_ && !requested_) continue;
        // Cleared before the pass: a commit that lands during it marks the WAL dirty again.
        dirty_ = false;
        requested_ = false;
        lock.unlock();
        bool finished = CheckpointOnce();
        lock.lock();
        // Busy, failing or overtaken by new commits: wait a full interval before the next
        // try instead of spinning on the same condition.
        if (!finished) wake_.wait_for(lock, interval_, [this] { return stop_; });
    }
}

bool SqliteCheckpointer::CheckpointOnce() {
    int log = 0;
    int done = 0;
    int rc = sqlite3_wal_checkpoint_v2(db_.get(), "main", SQLITE_CHECKPOINT_PASSIVE, &log, &done);
    std::string failure;
    if (rc != SQLITE_OK && rc != SQLITE_BUSY) failure = SqliteError(db_.get());
    std::lock_guard lock(mutex_);
    if (rc == SQLITE_OK) {
        ++stats_.passes;
        stats_.walFrames = log;
        stats_.checkpointedFrames = done;
        failing_ = false;
        // Frames committed during the pass are left for the next one.
        if (done >= log) return true;
    } else if (rc != SQLITE_BUSY) {
        // One line per run of failures, not one a second.
        if (!failing_) pendingWarning_ = "Store: background checkpoint failed: " + failure;
        failing_ = true;
    }
    dirty_ = true;
    return false;
}

}  // namespace pk
