#pragma once
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

#include "engine/store/SqliteHandle.hpp"

namespace pk {

struct CheckpointStats {
    std::uint64_t passes = 0;    // checkpoints that ran without error
    int walFrames = 0;           // frames in the WAL at the last of them
    int checkpointedFrames = 0;  // of those, frames now copied into the database file
};

// Copies the WAL back into the database file from a thread of its own, on a connection of
// its own, so that the fsyncs of a checkpoint never run on the game thread. It wakes every
// interval when something was written, at once when the WAL reaches soonFrames, or on request.
// Checkpoints are passive: they never block the writer.
class SqliteCheckpointer {
public:
    static std::unique_ptr<SqliteCheckpointer> Start(const std::string& fileName, std::chrono::milliseconds interval,
                                                     int soonFrames, int busyTimeoutMs, std::string* error);
    ~SqliteCheckpointer();
    SqliteCheckpointer(const SqliteCheckpointer&) = delete;
    SqliteCheckpointer& operator=(const SqliteCheckpointer&) = delete;

    // From the writer's commit hook: the WAL now holds walFrames frames. Returns a warning
    // for the log, if there is one: this thread never logs itself, because log sinks (the
    // trace among them) belong to the game thread.
    std::string NoteCommit(int walFrames);
    // Checkpoint as soon as possible, even if nothing new was written.
    void Request();
    CheckpointStats Stats() const;

private:
    SqliteCheckpointer(SqliteConnection db, std::chrono::milliseconds interval, int soonFrames);
    void Run();
    // True when the whole WAL is now in the database file.
    bool CheckpointOnce();

    SqliteConnection db_;
    const std::chrono::milliseconds interval_;
    const int soonFrames_;
    mutable std::mutex mutex_;
    std::condition_variable wake_;
    bool stop_ = false;
    bool dirty_ = false;
    bool requested_ = false;
    bool failing_ = false;
    int walFrames_ = 0;
    std::string pendingWarning_;
    CheckpointStats stats_;
    std::thread thread_;  // last, so it starts after every other member is ready
};

}  // namespace pk
