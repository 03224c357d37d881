/*
 * Releases SQLite handles and turns a connection's latest error into text.
 */
#include "engine/store/SqliteHandle.hpp"

#include <sqlite3.h>

namespace pk {

void SqliteConnectionCloser::operator()(sqlite3* db) const { sqlite3_close_v2(db); }

void SqliteStatementFinalizer::operator()(sqlite3_stmt* stmt) const { sqlite3_finalize(stmt); }

SqliteStatementUse::~SqliteStatementUse() {
    // A reset keeps bound values, so they are cleared too, or the next use would inherit them.
    sqlite3_reset(stmt_);
    sqlite3_clear_bindings(stmt_);
}

std::string SqliteError(sqlite3* db) {
    if (!db) return "out of memory";
    return std::string(sqlite3_errmsg(db)) + " (code " + std::to_string(sqlite3_extended_errcode(db)) + ")";
}

}  // namespace pk
