/*
 * Checks how a damaged store file is renamed out of the way together with its SQLite companion
 * files. The first test damages the same path three times under one timestamp to force name
 * clashes, and the second asks for a file that does not exist.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/store/internal/DamagedStoreFile.hpp"
#include "tests/engine/store/StoreTestSupport.hpp"

namespace pk {
namespace {

TEST(DamagedStoreFile, TakenNamesGetANumberAndCompanionsMoveAlong) {
    test::TempDir dir;
    const std::string path = dir.File("progress.db");
    // A fixed time gives each move the same base name, so the later ones have to find a free
    // number.
    const std::time_t now = 1714557600;

    test::WriteFile(path, "first");
    MoveAsideResult first = MoveDamagedStoreAside(path, now);
    ASSERT_EQ(first.error, "");
    EXPECT_EQ(test::ReadFile(first.movedTo), "first");
    EXPECT_FALSE(std::filesystem::exists(path));

    test::WriteFile(path, "second");
    test::WriteFile(path + "-wal", "second wal");
    test::WriteFile(path + "-journal", "second journal");
    MoveAsideResult second = MoveDamagedStoreAside(path, now);
    ASSERT_EQ(second.error, "");
    EXPECT_EQ(second.movedTo, first.movedTo + "-2");
    EXPECT_EQ(test::ReadFile(second.movedTo + "-wal"), "second wal");
    EXPECT_EQ(test::ReadFile(second.movedTo + "-journal"), "second journal");
    EXPECT_FALSE(std::filesystem::exists(path + "-wal"));

    // A name is taken when any of its companions exists, too.
    test::WriteFile(first.movedTo + "-3-shm", "stray");
    test::WriteFile(path, "third");
    MoveAsideResult third = MoveDamagedStoreAside(path, now);
    ASSERT_EQ(third.error, "");
    // The number 3 is skipped although only a -shm file uses it; taking it would pair the moved
    // store with a stranger's companion.
    EXPECT_EQ(third.movedTo, first.movedTo + "-4");
    EXPECT_EQ(test::ReadFile(first.movedTo + "-3-shm"), "stray");
}

TEST(DamagedStoreFile, MissingFileIsReportedNotInvented) {
    test::TempDir dir;
    MoveAsideResult r = MoveDamagedStoreAside(dir.File("progress.db"), 0);
    EXPECT_EQ(r.movedTo, "");
    EXPECT_NE(r.error.find("progress.db"), std::string::npos);
}

}  // namespace
}  // namespace pk
