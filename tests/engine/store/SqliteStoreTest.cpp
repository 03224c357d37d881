/*
 * Checks the SQLite store in ordinary use and when its file is unusable, locked or out of reach.
 * Values of each type are written, the store is closed, and a second one reads them back from
 * disk. A set of damage recipes then drives one shared recovery test, which expects the old file
 * kept unchanged under a dated name and a working store in its place. The last tests hold locks
 * through a second SQLite connection to separate a busy file from a damaged one.
 */
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <algorithm>
#include <cctype>
#include <cfloat>
#include <climits>
#include <cmath>
#include <filesystem>
#include <functional>

#include "engine/store/SqliteStore.hpp"
#include "tests/engine/store/StoreTestSupport.hpp"

namespace pk {
namespace {

namespace fs = std::filesystem;

TEST(SqliteStore, ValuesOfEveryTypeSurviveCloseAndReopen) {
    test::TempDir dir;
    const std::string path = dir.File("progress.db");
    // Picked for what storage tends to lose: an empty key, quotes that would break SQL built from
    // text, the ends of the int and float ranges, and a string with a zero byte, which needs its
    // length given explicitly.
    std::vector<StoreEntry> entries = {
        {"", std::string("empty key")},
        {" maxReachedLevel", 12},
        {"'); DROP TABLE kv; --", std::string("Robert'); DROP TABLE kv; --")},
        {"CoinGame", INT_MIN},
        {"Lives", INT_MAX},
        {"Music Volume", 0.1f},
        {"bossHeathRevive", -0.0f},
        {"huge", FLT_MAX},
        {"inf", INFINITY},
        {"long", std::string(100000, 'x')},
        {"nul inside", std::string("a\0b", 3)},
        {"three", 3.0f},
        {"tiny", FLT_TRUE_MIN},
        {"timneDaily", std::string("2024-05-01 10:00 \xe2\x9c\x93")},
    };
    // All() returns entries ordered by key, so the expected list is sorted the same way before
    // comparing.
    std::sort(entries.begin(), entries.end(), [](const auto& a, const auto& b) { return a.key < b.key; });
    {
        // The block ends the store's life, so the checks below read from the file and not from
        // this object's memory.
        auto store = SqliteStore::Open(path);
        ASSERT_NE(store, nullptr);
        for (const auto& e : entries) {
            std::visit(
                [&](const auto& v) {
                    using T = std::decay_t<decltype(v)>;
                    // The setter is chosen by the stored type at compile time; whatever is neither
                    // int nor float goes to SetString.
                    if constexpr (std::is_same_v<T, int>)
                        store->SetInt(e.key, v);
                    else if constexpr (std::is_same_v<T, float>)
                        store->SetFloat(e.key, v);
                    else
                        store->SetString(e.key, v);
                },
                e.value);
        }
    }
    auto store = SqliteStore::Open(path);
    ASSERT_NE(store, nullptr);
    EXPECT_EQ(store->All(), entries);  // same keys, order, types and values
    // -0.0f equals 0.0f, so the comparison above cannot notice a lost sign.
    EXPECT_TRUE(std::signbit(store->GetFloat("bossHeathRevive", 1.0f)));
    // A whole-number float stays a float.
    EXPECT_EQ(store->GetInt("three", -1), -1);
    EXPECT_EQ(store->GetFloat("three", -1.0f), 3.0f);
}

// Each recipe leaves a file at path that must not be used as a save store, and what can
// still be read from it.
struct Damage {
    const char* name;
    std::function<void(const std::string& path)> make;
    // Judges the entries of the recovered store, not the damaged file itself.
    std::function<bool(const std::vector<StoreEntry>&)> readable;
};

bool Nothing(const std::vector<StoreEntry>& e) { return e.empty(); }

// Creates the file if it is missing and closes its connection before returning, so no lock remains
// when the store opens.
void ExecOn(const std::string& path, const char* sql) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
    EXPECT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
    sqlite3_close(db);
}

// Repeatable noise made from bits 16 to 23 of each generator step. The two files in the first
// recipe use different seeds and so get different bytes.
std::string Garbage(size_t n, unsigned seed) {
    std::string bytes(n, '\0');
    for (auto& b : bytes) b = static_cast<char>((seed = seed * 1103515245u + 12345u) >> 16);
    return bytes;
}

const Damage kDamages[] = {
    {"GarbageBytes",
     [](const std::string& path) {
         test::WriteFile(path, Garbage(5000, 1));
         // Gives the recovery a companion file to move as well; the test later compares its bytes
         // under the new name.
         test::WriteFile(path + "-wal", Garbage(700, 2));
     },
     Nothing},
    {"UnrelatedSchema",
     [](const std::string& path) {
         // A valid SQLite file without a kv table: nothing is corrupt, but it is not a save store
         // and has no entries to take over.
         ExecOn(path, "CREATE TABLE players (name TEXT, score INTEGER); INSERT INTO players VALUES ('ann', 3)");
     },
     Nothing},
    {"TableOfTheWrongShape",
     [](const std::string& path) {
         // The additional column makes the table unfit for use, yet its key and value can still be
         // read, so the one row must carry over.
         ExecOn(path, "CREATE TABLE kv (key TEXT, value INTEGER, extra); INSERT INTO kv VALUES ('CoinGame', 5, 1)");
     },
     [](const std::vector<StoreEntry>& e) {
         return e == std::vector<StoreEntry>{{"CoinGame", 5}};
     }},
    {"DamagedPage",
     [](const std::string& path) {
         {
             // The inner block closes the store first, so that the rows are in the main file when
             // its bytes are read and changed below.
             auto store = SqliteStore::Open(path);
             ASSERT_NE(store, nullptr);
             for (int i = 0; i < 400; ++i) store->SetString("key" + std::to_string(i), std::string(50, 'v'));
         }
         std::string bytes = test::ReadFile(path);
         // Needs more than three pages, so that good rows remain once one page is overwritten.
         ASSERT_GT(bytes.size(), 3 * 4096u);
         bytes.replace(4096, 4096, Garbage(4096, 3));  // the second page
         test::WriteFile(path, bytes);
     },
     // All but the rows of the damaged page.
     [](const std::vector<StoreEntry>& e) { return e.size() > 300 && e.size() < 400; }},
};

// "<path>.corrupt-YYYYMMDD-HHMMSS"
bool IsAsideName(const std::string& name, const std::string& path) {
    const std::string prefix = path + ".corrupt-";
    // 15 characters are 8 date digits, a dash and 6 time digits. A name with a number added after
    // a clash is longer and is rejected, which is fine here because each test has its own folder.
    if (!name.starts_with(prefix) || name.size() != prefix.size() + 15) return false;
    for (size_t i = prefix.size(); i < name.size(); ++i) {
        bool dash = i == prefix.size() + 8;
        // The cast matters because isdigit is undefined for negative values, which a plain char
        // can hold. Only digits are checked, not whether they form a real date.
        if (dash ? name[i] != '-' : !std::isdigit(static_cast<unsigned char>(name[i]))) return false;
    }
    return true;
}

void PrintTo(const Damage& d, std::ostream* os) { *os << d.name; }

class SqliteStoreRecovery : public ::testing::TestWithParam<Damage> {};

TEST_P(SqliteStoreRecovery, KeepsTheDamagedFileAsideAndStartsFromWhatCanBeRead) {
    test::TempDir dir;
    const std::string path = dir.File("progress.db");
    GetParam().make(path);
    // Read before the store touches the path, to compare with the moved file byte for byte.
    const std::string original = test::ReadFile(path);
    const std::string originalWal = test::ReadFile(path + "-wal");

    test::LogCapture errors(LogLevel::Error);
    StoreOpenReport report;
    {
        auto store = SqliteStore::OpenOrRecover(path, &report);
        ASSERT_NE(store, nullptr);
        EXPECT_EQ(report.outcome, StoreOpenOutcome::Recovered) << report.problem;
        EXPECT_TRUE(IsAsideName(report.movedTo, path)) << report.movedTo;
        EXPECT_TRUE(GetParam().readable(store->All())) << store->All().size() << " entries";
        // Read again after the second open; for the recipe that salvages CoinGame as 5 it also
        // shows that a salvaged value can be overwritten.
        store->SetInt("CoinGame", 42);
    }
    EXPECT_EQ(test::ReadFile(report.movedTo), original);
    EXPECT_EQ(test::ReadFile(report.movedTo + "-wal"), originalWal);
    ASSERT_EQ(errors.Lines().size(), 1u);
    EXPECT_NE(errors.Lines()[0].find(report.movedTo), std::string::npos) << errors.Lines()[0];

    // The new file is a working store.
    StoreOpenReport again;
    auto store = SqliteStore::OpenOrRecover(path, &again);
    // Opened, not Recovered: the replacement file must not itself be taken for a damaged one.
    EXPECT_EQ(again.outcome, StoreOpenOutcome::Opened);
    EXPECT_EQ(store->GetInt("CoinGame", 0), 42);
}

// GoogleTest accepts only letters, digits and underscores in these names, so a new recipe's name
// must keep to them.
INSTANTIATE_TEST_SUITE_P(Damages, SqliteStoreRecovery, ::testing::ValuesIn(kDamages),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(SqliteStore, StoreInMemoryWhenNoFileCanBeMade) {
    test::TempDir dir;
    test::WriteFile(dir.File("plain-file"), "not a folder");
    test::LogCapture errors(LogLevel::Error);
    StoreOpenReport report;
    // The path runs through a regular file, so neither the store nor a folder for it can be
    // created there.
    auto store = SqliteStore::OpenOrRecover(dir.File("plain-file/progress.db"), &report);
    ASSERT_NE(store, nullptr);
    EXPECT_EQ(report.outcome, StoreOpenOutcome::InMemory);
    EXPECT_EQ(errors.Lines().size(), 1u);
    store->SetInt("Lives", 3);
    EXPECT_EQ(store->GetInt("Lives", 0), 3);
}

TEST(SqliteStore, HealthyFileLockedByAnotherProgramIsLeftAlone) {
    test::TempDir dir;
    const std::string path = dir.File("progress.db");
    {
        auto store = SqliteStore::Open(path);
        ASSERT_NE(store, nullptr);
        store->SetInt("CoinGame", 900);
    }
    sqlite3* holder = nullptr;
    ASSERT_EQ(sqlite3_open(path.c_str(), &holder), SQLITE_OK);
    // In WAL mode BEGIN EXCLUSIVE alone still lets others read; the exclusive locking mode shuts
    // them out as well.
    ASSERT_EQ(sqlite3_exec(holder, "PRAGMA locking_mode = EXCLUSIVE; BEGIN EXCLUSIVE", nullptr, nullptr, nullptr),
              SQLITE_OK);
    {
        StoreOpenReport report;
        SqliteStoreOptions options;
        // Keeps the wait for the lock short, as the holder does not let go during this block.
        options.busyTimeoutMs = 50;
        auto store = SqliteStore::OpenOrRecover(path, &report, options);
        EXPECT_EQ(report.outcome, StoreOpenOutcome::InMemory) << report.problem;
        // A lock is no sign of damage, so the file must stay under its own name while the session
        // runs in memory.
        EXPECT_TRUE(report.movedTo.empty());
    }
    // The lock has to be released before the final open, which needs the file to itself no longer
    // than a normal start.
    sqlite3_exec(holder, "COMMIT", nullptr, nullptr, nullptr);
    sqlite3_close(holder);
    for (const auto& entry : fs::directory_iterator(fs::path(path).parent_path()))
        EXPECT_EQ(entry.path().string().find("corrupt"), std::string::npos) << entry.path();
    auto store = SqliteStore::Open(path);
    ASSERT_NE(store, nullptr);
    EXPECT_EQ(store->GetInt("CoinGame", 0), 900);
}

TEST(SqliteStore, AWriteTheFileRefusedIsNotReadBack) {
    // Reads come from memory once a key is known; a write that never reached the file must
    // not be served from there.
    test::TempDir dir;
    const std::string path = dir.File("progress.db");
    SqliteStoreOptions options;
    options.busyTimeoutMs = 50;
    auto store = SqliteStore::Open(path, nullptr, options);
    ASSERT_NE(store, nullptr);
    store->SetInt("CoinGame", 900);
    store->SetFloat("SFX Volume", 1.0f);
    ASSERT_EQ(store->GetInt("CoinGame", 0), 900);

    sqlite3* holder = nullptr;
    ASSERT_EQ(sqlite3_open(path.c_str(), &holder), SQLITE_OK);
    // Takes only the write lock: the store can still read, but its writes give up after the 50 ms
    // timeout.
    ASSERT_EQ(sqlite3_exec(holder, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
    store->SetInt("CoinGame", 5);
    store->DeleteKey("SFX Volume");
    // Both refused changes must leave the old state visible: the coins stay at 900, and the
    // deleted volume still reads 1.0 instead of the 0.5 fallback.
    EXPECT_EQ(store->GetInt("CoinGame", 0), 900);
    EXPECT_EQ(store->GetFloat("SFX Volume", 0.5f), 1.0f);
    sqlite3_exec(holder, "COMMIT", nullptr, nullptr, nullptr);
    sqlite3_close(holder);

    // The same calls again, now with the lock gone, so a refused write must not leave the store
    // unable to write.
    store->SetInt("CoinGame", 5);
    store->DeleteKey("SFX Volume");
    EXPECT_EQ(store->GetInt("CoinGame", 0), 5);
    EXPECT_EQ(store->GetFloat("SFX Volume", 0.5f), 0.5f);
    // Closing and reopening drops what the store held in memory, so the last two checks show what
    // the file contains.
    store.reset();
    store = SqliteStore::Open(path);
    ASSERT_NE(store, nullptr);
    EXPECT_EQ(store->GetInt("CoinGame", 0), 5);
    EXPECT_FALSE(store->HasKey("SFX Volume"));
}

}  // namespace
}  // namespace pk
