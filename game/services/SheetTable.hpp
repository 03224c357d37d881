#pragma once
#include <string>
#include <vector>

namespace pk {

// The published spreadsheet's comma-separated text.
struct SheetTable {
    using Rows = std::vector<std::vector<std::string>>;
    // Drops carriage returns, splits lines at line feeds and cells at commas (no quoting),
    // and stops at the first line whose first cell is empty.
    static Rows Split(const std::string& text);
    // The export address of one tab: <host>/spreadsheet/ccc?key=<id>&usp=sharing&output=csv&id=KEY&gid=<gridId>.
    // "" (with why set) when the id or the tab id is malformed.
    static std::string ExportAddress(const std::string& host, const std::string& id, const std::string& gridId,
                                     std::string& why);
};

}  // namespace pk
