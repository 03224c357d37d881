#pragma once
#include <string>
#include <vector>

#include "engine/store/KeyValueStore.hpp"

namespace pk {

// What a store file holds, read without writing to it or beside it (a full disk, a read-only
// companion file): through its WAL when SQLite can, else from the main file alone. Empty when
// nothing can be read.
std::vector<StoreEntry> ReadStoreReadOnly(const std::string& path);

// Every row that can still be read from a damaged store file: a copy of it (and of its -wal)
// is queried forwards and backwards, and when that misses rows the copy's leaf pages are read
// directly. The file itself is left as it is. Values of no known type are skipped.
std::vector<StoreEntry> SalvageStoreFile(const std::string& path);

}  // namespace pk
