#pragma once
#include <string_view>
#include <vector>

#include "engine/store/KeyValueStore.hpp"

namespace pk {

// Reads the rows of the store's table straight off the pages of a database image, without
// SQLite: the last resort when the table's upper pages are damaged and a query cannot reach
// the leaves below them. Every leaf page of an index-shaped b-tree (the store's table is
// WITHOUT ROWID) whose records are (text, int | real | text) gives its rows; pages on the
// free list are skipped while the header can still name them. A key seen twice keeps its
// first value. Never reads outside the image, whatever it holds.
std::vector<StoreEntry> ScanLeafPages(std::string_view image);

}  // namespace pk
