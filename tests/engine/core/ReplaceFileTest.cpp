/*
 * Checks that ReplaceFile either puts the full new text at the path or leaves the old file as it
 * was, and that its temporary file, the path plus .tmp, neither stays behind after a failure nor
 * is written through a symlink already there.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "engine/core/ReplaceFile.hpp"
#include "tests/support/FileSizeLimit.hpp"

namespace pk {
namespace {

namespace fs = std::filesystem;

std::string Read(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST(ReplaceFile, AFailedWriteLeavesTheFileAsItWasAndNoTemporaryBehind) {
    // The process id keeps simultaneous runs out of each other's directory.
    const fs::path dir = fs::temp_directory_path() / ("pk-replace-" + std::to_string(getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    const std::string path = (dir / "user.json").string();
    std::string error;
    ASSERT_TRUE(ReplaceFile(path, "{\"user_id\": \"first\"}", &error)) << error;
    {
        // The limit of 8 is too small for 100 characters, and the end of the block lifts it before
        // the later writes.
        test::FileSizeLimit full(8);
        EXPECT_FALSE(ReplaceFile(path, std::string(100, 'x'), &error));
    }
    EXPECT_NE(error.find("cannot write"), std::string::npos) << error;
    EXPECT_EQ(Read(path), "{\"user_id\": \"first\"}");
    EXPECT_FALSE(fs::exists(path + ".tmp"));

    // A leftover link where the temporary file goes is not written through.
    const std::string elsewhere = (dir / "elsewhere").string();
    std::ofstream(elsewhere) << "keep";
    fs::create_symlink(elsewhere, path + ".tmp");
    ASSERT_TRUE(ReplaceFile(path, "second", &error)) << error;
    EXPECT_EQ(Read(path), "second");
    EXPECT_EQ(Read(elsewhere), "keep");
    fs::remove_all(dir);
}

}  // namespace
}  // namespace pk
