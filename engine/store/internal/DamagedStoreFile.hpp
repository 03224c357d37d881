#pragma once
#include <ctime>
#include <string>

namespace pk {

struct MoveAsideResult {
    std::string movedTo;  // the new name of the main file; empty if it could not be moved
    std::string error;    // empty on full success
};

// Renames a damaged store file, and the -wal, -shm and -journal files beside it, to
// "<path>.corrupt-YYYYMMDD-HHMMSS" (local time of now) plus the same suffixes, adding
// "-2", "-3", ... when that name is taken. The companions must go too: a leftover WAL or
// journal would be replayed into the new file created at path.
MoveAsideResult MoveDamagedStoreAside(const std::string& path, std::time_t now);

}  // namespace pk
