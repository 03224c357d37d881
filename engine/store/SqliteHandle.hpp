#pragma once
#include <memory>
#include <string>

struct sqlite3;
struct sqlite3_stmt;

namespace pk {

struct SqliteConnectionCloser {
    void operator()(sqlite3* db) const;
};
using SqliteConnection = std::unique_ptr<sqlite3, SqliteConnectionCloser>;

struct SqliteStatementFinalizer {
    void operator()(sqlite3_stmt* stmt) const;
};
using SqliteStatement = std::unique_ptr<sqlite3_stmt, SqliteStatementFinalizer>;

// Resets and unbinds a statement when the scope ends, so that no statement keeps a read
// transaction open (an open reader stops the checkpointer from emptying the WAL).
class SqliteStatementUse {
public:
    explicit SqliteStatementUse(const SqliteStatement& stmt) : stmt_(stmt.get()) {}
    ~SqliteStatementUse();
    SqliteStatementUse(const SqliteStatementUse&) = delete;
    SqliteStatementUse& operator=(const SqliteStatementUse&) = delete;
    sqlite3_stmt* get() const { return stmt_; }

private:
    sqlite3_stmt* stmt_;
};

// The connection's last error as "message (code N)".
std::string SqliteError(sqlite3* db);

}  // namespace pk
