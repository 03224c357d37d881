/*
 * Puts the SQLite store through faults of the disk, the file contents, the schema and the file
 * permissions, and checks which of three outcomes opening reports. Damaged contents lead to a new
 * store filled with what could be salvaged, harmless schema additions open as usual, and a file
 * that cannot be written leads to a session in memory with the old values loaded. Each test first
 * fills a healthy file and closes it, then breaks it from outside, and then opens it through
 * OpenOrRecover.
 */
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <functional>

#include "engine/store/SqliteStore.hpp"
#include "tests/engine/store/StoreTestSupport.hpp"

namespace pk {
namespace {

namespace fs = std::filesystem;

// The store is local, so the file is closed on return and callers can damage it directly. A failed
// ASSERT here leaves only this function, not the calling test.
void Fill(const std::string& path, const std::vector<StoreEntry>& entries) {
    auto store = SqliteStore::Open(path);
    ASSERT_NE(store, nullptr);
    for (const auto& e : entries) {
        if (auto* i = std::get_if<int>(&e.value)) store->SetInt(e.key, *i);
        if (auto* f = std::get_if<float>(&e.value)) store->SetFloat(e.key, *f);
        if (auto* s = std::get_if<std::string>(&e.value)) store->SetString(e.key, *s);
    }
}

// Searches the whole path of each neighbouring file, so the folder's own name must not contain the
// word either.
bool AnythingSetAside(const std::string& path) {
    for (const auto& entry : fs::directory_iterator(fs::path(path).parent_path()))
        if (entry.path().string().find("corrupt") != std::string::npos) return true;
    return false;
}

void Exec(const std::string& path, const char* sql) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
    EXPECT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
    sqlite3_close(db);
}

TEST(SqliteStoreFaults, AFullDiskAtStartKeepsTheSaveAndSavesOnceThereIsRoom) {
    test::TempDir dir;
    const std::string path = dir.File("progress.db");
    Fill(path, {{"CoinGame", 900}, {"maxReachedLevel", 12}});
    SqliteStoreOptions options;
    // With no wait between retries, the first write after the limit is lifted can already reach
    // the file.
    options.retryInterval = std::chrono::milliseconds(0);

    test::LogCapture errors(LogLevel::Error);
    // Set only after Fill has closed the file, so the save on disk is complete before writing
    // starts to fail.
    test::FileSizeLimit full(0);
    StoreOpenReport report;
    auto store = SqliteStore::OpenOrRecover(path, &report, options);
    ASSERT_NE(store, nullptr);
    EXPECT_EQ(report.outcome, StoreOpenOutcome::InMemory) << report.problem;
    EXPECT_TRUE(report.movedTo.empty());
    EXPECT_FALSE(AnythingSetAside(path));
    // The session goes on with the progress it had.
    EXPECT_EQ(store->GetInt("CoinGame", 0), 900);
    store->SetInt("CoinGame", 950);
    store->DeleteKey("maxReachedLevel");
    store->SetInt("Lives", 2);
    // One line covers the failed open and the three changes after it.
    EXPECT_EQ(errors.Lines().size(), 1u) << "said once";

    full.Lift();
    // This one write has to bring along the earlier ones: the reopened file must hold 950 coins
    // and no maxReachedLevel, although both changes were made while the disk was full.
    store->SetInt("Lives", 3);
    store.reset();
    auto reopened = SqliteStore::Open(path);
    ASSERT_NE(reopened, nullptr);
    EXPECT_EQ(reopened->All(), (std::vector<StoreEntry>{{"CoinGame", 950}, {"Lives", 3}}));
}

// Small files of a few entries, each under a key of its own.
std::vector<StoreEntry> ManyKeys(int n) {
    std::vector<StoreEntry> out;
    // Counting from 1000 keeps the keys equally long, and the letter changes from entry to entry
    // so that a mixed-up value would be noticed.
    for (int i = 0; i < n; ++i) out.push_back({"key" + std::to_string(1000 + i), std::string(50, 'a' + i % 26)});
    return out;
}

// A linear congruential generator on wrapping unsigned arithmetic; the same seed gives the same
// bytes, so each run sees the same damage.
std::string Garbage(size_t n, unsigned seed) {
    std::string bytes(n, '\0');
    for (auto& b : bytes) b = static_cast<char>((seed = seed * 1103515245u + 12345u) >> 16);
    return bytes;
}

// Pages count from 1, so page 5 covers bytes 16384 to 20479. The replacement has the same length,
// which leaves the other pages where they were.
void DamagePage(const std::string& path, int page) {
    std::string bytes = test::ReadFile(path);
    ASSERT_GT(bytes.size(), static_cast<size_t>(page) * 4096u);
    bytes.replace(static_cast<size_t>(page - 1) * 4096u, 4096, Garbage(4096, static_cast<unsigned>(page)));
    test::WriteFile(path, bytes);
}

struct Salvage {
    const char* name;
    std::function<void(const std::string& path)> damage;
    // A lower bound, since the rows lost depend on how they fell onto pages: 330 allows one leaf
    // page to cost up to 70 keys.
    size_t atLeast;  // of the 400 keys
};

// Found by GoogleTest through the argument's type, so failures show the name instead of raw bytes.
void PrintTo(const Salvage& s, std::ostream* os) { *os << s.name; }

class SqliteStoreSalvage : public ::testing::TestWithParam<Salvage> {};

TEST_P(SqliteStoreSalvage, WhatCanBeReadGoesIntoTheNewStore) {
    test::TempDir dir;
    const std::string path = dir.File("progress.db");
    const std::vector<StoreEntry> all = ManyKeys(400);
    Fill(path, all);
    GetParam().damage(path);
    const std::string damaged = test::ReadFile(path);

    StoreOpenReport report;
    auto store = SqliteStore::OpenOrRecover(path, &report);
    ASSERT_EQ(report.outcome, StoreOpenOutcome::Recovered) << report.problem;
    EXPECT_EQ(test::ReadFile(report.movedTo), damaged) << "the damaged file is kept as it was";
    std::vector<StoreEntry> salvaged = store->All();
    EXPECT_GE(salvaged.size(), GetParam().atLeast);
    // Each salvaged entry must equal an original in key, type and value; losing rows is allowed,
    // inventing them is not.
    for (const auto& e : salvaged) EXPECT_NE(std::find(all.begin(), all.end(), e), all.end()) << e.key;
    store.reset();
    auto reopened = SqliteStore::Open(path);
    ASSERT_NE(reopened, nullptr);
    EXPECT_EQ(reopened->All(), salvaged);
}

const Salvage kSalvages[] = {
    {"LeafPage", [](const std::string& p) { DamagePage(p, 5); }, 330},
    {"RootPage", [](const std::string& p) { DamagePage(p, 2); }, 390},
    {"ForeignColumnType",
     [](const std::string& p) {
         // SQLite refuses to update sqlite_master unless writable_schema is on. Only the declared
         // column type changes and the rows stay intact, so all 400 must come back.
         Exec(p,
              "PRAGMA writable_schema=ON; UPDATE sqlite_master SET sql=replace(sql, 'key TEXT', 'key BLOB') WHERE "
              "name='kv'");
     },
     400},
};

INSTANTIATE_TEST_SUITE_P(Damages, SqliteStoreSalvage, ::testing::ValuesIn(kSalvages),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(SqliteStoreFaults, ASchemaThatOnlyAddsToOursIsKept) {
    const char* additions[] = {
        "CREATE INDEX kv_value ON kv(value)",
        "CREATE TABLE notes (text TEXT); INSERT INTO notes VALUES ('hello')",
        "CREATE TRIGGER kv_seen AFTER INSERT ON kv BEGIN SELECT 1; END",
        "ALTER TABLE kv ADD COLUMN changed INTEGER",
        "CREATE VIEW everything AS SELECT * FROM kv",
    };
    for (const char* sql : additions) {
        test::TempDir dir;
        const std::string path = dir.File("progress.db");
        Fill(path, {{"CoinGame", 900}});
        Exec(path, sql);
        StoreOpenReport report;
        auto store = SqliteStore::OpenOrRecover(path, &report);
        EXPECT_EQ(report.outcome, StoreOpenOutcome::Opened) << sql << ": " << report.problem;
        EXPECT_EQ(store->GetInt("CoinGame", 0), 900) << sql;
        // Reading alone would not show whether the store can still write with the extra index or
        // trigger in place.
        store->SetInt("Lives", 3);
        EXPECT_EQ(store->GetInt("Lives", 0), 3) << sql;
        EXPECT_FALSE(AnythingSetAside(path)) << sql;
    }
}

// Runs body in a child process as an ordinary user when the tests run as root (root may write
// a read-only file); returns the child's exit status, or -1 when no such user can be taken.
int AsOrdinaryUser(const std::string& folder, const std::function<int()>& body) {
    if (geteuid() != 0) return body();
    chmod(folder.c_str(), 0777);
    // The new owner still cannot write a file of mode 0444, while the open folder mode lets it
    // create files.
    for (const auto& entry : fs::directory_iterator(folder)) chown(entry.path().c_str(), 65534, 65534);
    pid_t pid = fork();
    if (pid == 0) {
        // The group has to change first, because after setuid the process may no longer change it.
        // 100 is reserved for this failure, so body must not return it.
        if (setgid(65534) != 0 || setuid(65534) != 0) _exit(100);
        // _exit skips the exit handlers and stream flushing that the child inherited from the test
        // process.
        _exit(body());
    }
    int status = 0;
    waitpid(pid, &status, 0);
    if (!WIFEXITED(status) || WEXITSTATUS(status) == 100) return -1;
    return WEXITSTATUS(status);
}

TEST(SqliteStoreFaults, AReadOnlyCompanionFileIsFoundAtOpenAndSaidOnce) {
    for (const char* companion : {"-wal", "-shm"}) {
        test::TempDir dir;
        const std::string path = dir.File("progress.db");
        Fill(path, {{"CoinGame", 900}});
        test::WriteFile(path + "-wal", "");
        test::WriteFile(path + "-shm", "");
        chmod((path + companion).c_str(), 0444);
        // Returns the number of the first failed check, because a GoogleTest failure recorded in a
        // forked child would never reach the parent.
        int result = AsOrdinaryUser(fs::path(path).parent_path().string(), [&] {
            test::LogCapture errors(LogLevel::Error);
            test::LogCapture warnings(LogLevel::Warning);
            StoreOpenReport report;
            auto store = SqliteStore::OpenOrRecover(path, &report);
            if (report.outcome != StoreOpenOutcome::InMemory) return 1;
            if (report.problem.find(companion) == std::string::npos) return 2;
            if (store->GetInt("CoinGame", 0) != 900) return 3;
            for (int i = 0; i < 5; ++i) store->SetInt("Lives", i);
            if (errors.Lines().size() + warnings.Lines().size() != 1) return 4;
            return AnythingSetAside(path) ? 5 : 0;
        });
        if (result == -1) GTEST_SKIP() << "no ordinary user to run as";
        EXPECT_EQ(result, 0) << companion;
    }
}

}  // namespace
}  // namespace pk
