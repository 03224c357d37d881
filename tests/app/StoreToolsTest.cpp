/*
 * Drives the binary's --store-set and --dump-store options on fresh data folders and checks exit
 * codes and printed text. One test also writes a row straight into progress.db through SQLite.
 */
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <filesystem>

#include "RunHelpers.hpp"

using namespace pk::test;

namespace {

// Needs a database that already has its kv table, so a --store-set run comes first. A failed
// ASSERT leaves only this helper, not the calling test.
void Exec(const std::string& db, const std::string& sql) {
    sqlite3* h = nullptr;
    ASSERT_EQ(sqlite3_open(db.c_str(), &h), SQLITE_OK);
    EXPECT_EQ(sqlite3_exec(h, sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(h);
    sqlite3_close(h);
}

TEST(StoreTools, DumpShowsTextThatIsNotUtf8AndInfinity) {
    std::string dir = FreshDir("dump_odd");
    ASSERT_EQ(RunBinary("--store-set CoinGame int 5 --data-dir " + dir).exitCode, 0);
    ASSERT_EQ(RunBinary("--store-set far float inf --data-dir " + dir).exitCode, 0);
    ASSERT_EQ(RunBinary("--store-set near float -inf --data-dir " + dir).exitCode, 0);
    // The bytes are A, then ff, which never occurs in valid UTF-8, then B.
    Exec(dir + "/progress.db", "INSERT INTO kv VALUES ('name', CAST(x'41ff42' AS TEXT))");
    auto r = RunBinary("--dump-store --data-dir " + dir);
    ASSERT_EQ(r.exitCode, 0) << r.out;
    EXPECT_NE(r.out.find("\"CoinGame\": 5"), std::string::npos) << r.out;
    // JSON has no infinity; 1e999 is valid number syntax but too large for a double.
    EXPECT_NE(r.out.find("\"far\": 1e999"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("\"near\": -1e999"), std::string::npos) << r.out;
    // ef bf bd is U+FFFD, the replacement character. The literal is split because a hex escape
    // would also swallow the B that follows.
    EXPECT_NE(r.out.find("\"name\": \"A\xef\xbf\xbd"
                         "B\""),
              std::string::npos)
        << r.out;
    EXPECT_NE(r.out.find("not UTF-8"), std::string::npos) << r.out;
}

TEST(StoreTools, StoreSetFailsWhenNothingWasKept) {
    std::string dir = FreshDir("set_refused");
    auto nan = RunBinary("--store-set volume float nan --data-dir " + dir);
    EXPECT_NE(nan.exitCode, 0) << nan.out;
    auto dump = RunBinary("--dump-store --data-dir " + dir);
    EXPECT_EQ(dump.out.find("volume"), std::string::npos) << dump.out;

    // A folder where the save file should be: the store can only live in memory.
    std::string blocked = FreshDir("set_blocked");
    std::filesystem::create_directories(blocked + "/progress.db");
    auto set = RunBinary("--store-set CoinGame int 5 --data-dir " + blocked);
    EXPECT_NE(set.exitCode, 0) << set.out;
    EXPECT_NE(set.out.find("cannot be written"), std::string::npos) << set.out;
    EXPECT_TRUE(std::filesystem::is_directory(blocked + "/progress.db")) << "left where it was";
}

}  // namespace
