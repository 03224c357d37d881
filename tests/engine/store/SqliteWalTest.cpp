#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <thread>

#include "engine/store/SqliteStore.hpp"
#include "tests/engine/store/StoreTestSupport.hpp"

namespace pk {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

// Built by appending: GCC 12 warns falsely (-Wrestrict) on "k" + std::to_string(i).
std::string Key(int i) {
    std::string key = "k";
    key += std::to_string(i);
    return key;
}

// Only what the test asks for: the background thread never wakes on its own.
SqliteStoreOptions QuietCheckpointer() {
    SqliteStoreOptions o;
    o.checkpointInterval = std::chrono::hours(1);
    o.checkpointSoonFrames = 1 << 30;
    return o;
}

// What a store holds when only its main file is read, without the WAL beside it.
std::vector<StoreEntry> MainFileOnly(const std::string& path, const test::TempDir& dir) {
    const std::string copy = dir.File("main-file-only.db");
    fs::remove(copy);
    fs::copy_file(path, copy);
    auto store = SqliteStore::Open(copy);
    EXPECT_NE(store, nullptr);
    return store ? store->All() : std::vector<StoreEntry>{};
}

TEST(SqliteStoreWal, CheckpointsRunOnTheBackgroundThreadOnly) {
    test::TempDir dir;
    const std::string path = dir.File("progress.db");
    auto store = SqliteStore::Open(path, nullptr, QuietCheckpointer());
    ASSERT_NE(store, nullptr);
    ASSERT_TRUE(store->HasBackgroundCheckpointer());
    for (int i = 0; i < 1200; ++i) store->SetInt(Key(i), i);
    // The writer did not checkpoint: every write is still only in the WAL.
    EXPECT_TRUE(MainFileOnly(path, dir).empty());

    store->RequestCheckpoint();
    const auto deadline = std::chrono::steady_clock::now() + 30s;
    while (store->CheckpointerStats().passes == 0 && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(1ms);
    CheckpointStats stats = store->CheckpointerStats();
    ASSERT_EQ(stats.passes, 1u);
    EXPECT_GT(stats.walFrames, 0);
    EXPECT_EQ(stats.checkpointedFrames, stats.walFrames);
    EXPECT_EQ(MainFileOnly(path, dir), store->All());
}

TEST(SqliteStoreWal, WalStaysBoundedWhenTheCheckpointerFallsBehind) {
    test::TempDir dir;
    const std::string path = dir.File("progress.db");
    SqliteStoreOptions options = QuietCheckpointer();
    options.writerCheckpointFrames = 20;
    test::LogCapture warnings(LogLevel::Warning);
    auto store = SqliteStore::Open(path, nullptr, options);
    ASSERT_NE(store, nullptr);
    for (int i = 0; i < 3000; ++i) store->SetString(Key(i % 500), std::string(40, 'a' + i % 26));
    // One frame is a 4096-byte page plus its 24-byte header; a commit here writes a few.
    const auto walBytes = fs::file_size(path + "-wal");
    EXPECT_LE(walBytes, 32u + (20u + 8u) * (4096u + 24u));
    EXPECT_EQ(warnings.Lines().size(), 1u);
    EXPECT_EQ(store->GetString("k499", ""), std::string(40, 'a' + 2999 % 26));
}

// Write i of the child: a mix of the three types, and one key overwritten every time.
void WriteNth(KeyValueStore& store, int i) {
    const std::string key = Key(i);
    switch (i % 3) {
        case 0:
            store.SetInt(key, i * 7);
            break;
        case 1:
            store.SetFloat(key, static_cast<float>(i) + 0.5f);
            break;
        default:
            store.SetString(key, "value " + std::to_string(i));
            break;
    }
    store.SetInt("last", i);
}

void ExpectNth(const KeyValueStore& store, int i) {
    const std::string key = Key(i);
    switch (i % 3) {
        case 0:
            EXPECT_EQ(store.GetInt(key, -1), i * 7) << key;
            break;
        case 1:
            EXPECT_EQ(store.GetFloat(key, -1.0f), static_cast<float>(i) + 0.5f) << key;
            break;
        default:
            EXPECT_EQ(store.GetString(key, ""), "value " + std::to_string(i)) << key;
            break;
    }
}

class SqliteStoreKill : public ::testing::TestWithParam<int> {};

// A child writes and acknowledges each write through a pipe once the call returned; the
// parent kills it without warning after a number of acknowledgements. Every acknowledged
// write must be in the file. Checkpoints run often so that kills also land inside them.
TEST_P(SqliteStoreKill, EveryAcknowledgedWriteSurvivesSigkill) {
    test::TempDir dir;
    const std::string path = dir.File("progress.db");
    const int killAfter = GetParam();
    int fds[2];
    ASSERT_EQ(pipe(fds), 0);
    const pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
        close(fds[0]);
        SqliteStoreOptions options;
        options.checkpointInterval = 1ms;
        options.checkpointSoonFrames = 4;
        auto store = SqliteStore::Open(path, nullptr, options);
        if (!store) _exit(3);
        for (int i = 0; i < 10000000; ++i) {
            WriteNth(*store, i);
            if (write(fds[1], &i, sizeof i) != static_cast<ssize_t>(sizeof i)) _exit(4);
        }
        _exit(0);
    }
    close(fds[1]);
    int acked = -1;
    int received = 0;
    int i = 0;
    while (received < killAfter && read(fds[0], &i, sizeof i) == static_cast<ssize_t>(sizeof i)) {
        acked = i;
        ++received;
    }
    kill(pid, SIGKILL);
    int status = 0;
    ASSERT_EQ(waitpid(pid, &status, 0), pid);
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "child ended early, status " << status;
    // Acknowledgements already in the pipe when the child died count as well.
    while (read(fds[0], &i, sizeof i) == static_cast<ssize_t>(sizeof i)) acked = i;
    close(fds[0]);
    ASSERT_GE(acked, killAfter - 1);

    StoreOpenReport report;
    auto store = SqliteStore::OpenOrRecover(path, &report);
    EXPECT_EQ(report.outcome, StoreOpenOutcome::Opened) << report.problem;
    EXPECT_GE(store->GetInt("last", -1), acked);
    for (int n = 0; n <= acked; ++n) ExpectNth(*store, n);
}

INSTANTIATE_TEST_SUITE_P(KillPoints, SqliteStoreKill, ::testing::Values(1, 40, 700));

}  // namespace
}  // namespace pk
