/*
 * Turns downloaded sheet text into rows of cells and builds the address that text is exported
 * from. Split cuts the text into lines and then each line into cells with the same helper, while
 * ExportAddress checks both ids before joining them into a query.
 */
#include "game/services/SheetTable.hpp"

#include <cctype>

namespace pk {

namespace {
// Keeps empty parts, so n separators give n + 1 parts: "a,,b" yields "a", "" and "b", and an empty
// string yields one empty part.
std::vector<std::string> SplitAt(const std::string& s, char sep) {
    std::vector<std::string> parts;
    size_t start = 0;
    while (true) {
        size_t at = s.find(sep, start);
        parts.push_back(s.substr(start, at == std::string::npos ? std::string::npos : at - start));
        if (at == std::string::npos) break;
        start = at + 1;
    }
    return parts;
}
}  // namespace

SheetTable::Rows SheetTable::Split(const std::string& text) {
    std::string clean;
    clean.reserve(text.size());
    for (char c : text)
        if (c != '\r') clean.push_back(c);
    Rows rows;
    for (const std::string& line : SplitAt(clean, '\n')) {
        std::vector<std::string> cells = SplitAt(line, ',');
        // A blank line has one empty cell, so the line feed at the end of the text adds no row.
        // Rows after a gap are dropped too: "a,1\n,x\nb,2" gives just the row "a", "1".
        if (cells.empty() || cells[0].empty()) break;
        rows.push_back(std::move(cells));
    }
    return rows;
}

std::string SheetTable::ExportAddress(const std::string& host, const std::string& id, const std::string& gridId,
                                      std::string& why) {
    bool idOk = id.size() == 44;
    for (char c : id) idOk = idOk && (std::isalnum(static_cast<unsigned char>(c)) || c == '-' || c == '_');
    if (!idOk) {
        why = "the sheet id \"" + id + "\" is not 44 letters, digits, '-' and '_'";
        return "";
    }
    // Emptiness is tested first because the loop below would accept a string with no characters.
    bool gridOk = !gridId.empty();
    for (char c : gridId) gridOk = gridOk && std::isdigit(static_cast<unsigned char>(c));
    if (!gridOk) {
        why = "the tab id \"" + gridId + "\" is not a number";
        return "";
    }
    return host + "/spreadsheet/ccc?key=" + id + "&usp=sharing&output=csv&id=KEY&gid=" + gridId;
}

}  // namespace pk
