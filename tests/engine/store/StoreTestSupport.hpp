/*
 * Gives tests a scratch folder, a log collector, byte-exact file access and readable printing of
 * store entries. Both classes tie their effect to a scope: the constructor makes the folder or
 * adds the sink, and the destructor undoes it. Paths come from File() and can go straight to
 * ReadFile and WriteFile.
 */
#pragma once
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <mutex>
#include <string>
#include <vector>

#include "engine/core/Log.hpp"
#include "engine/store/KeyValueStore.hpp"
#include "tests/support/FileSizeLimit.hpp"

namespace pk {

// Readable failure messages: key, type and value instead of raw bytes.
inline void PrintTo(const StoreEntry& e, std::ostream* os) {
    *os << ::testing::PrintToString(e.key) << " = ";
    std::visit(
        [os](const auto& v) {
            using T = std::decay_t<decltype(v)>;
            if constexpr (std::is_same_v<T, int>)
                *os << "int " << v;
            else if constexpr (std::is_same_v<T, float>)
                *os << "float " << v;
            else
                *os << "string " << ::testing::PrintToString(v.size() > 60 ? v.substr(0, 60) + "..." : v);
        },
        e.value);
}

}  // namespace pk

namespace pk::test {

// A fresh folder per test, removed afterwards.
class TempDir {
public:
    TempDir() {
        std::string pattern = (std::filesystem::temp_directory_path() / "pk-store-XXXXXX").string();
        // mkdtemp overwrites the six X characters in place, so path_ can only be taken from the
        // pattern after this call. EXPECT is used because ASSERT cannot return from a constructor.
        EXPECT_NE(mkdtemp(pattern.data()), nullptr);
        path_ = pattern;
    }
    ~TempDir() {
        std::error_code ec;
        // The error_code overload reports failure without throwing filesystem errors, which must
        // not escape a destructor.
        std::filesystem::remove_all(path_, ec);
    }
    std::string File(const std::string& name) const { return (path_ / name).string(); }

private:
    std::filesystem::path path_;
};

// Collects the log lines of one level while alive.
class LogCapture {
public:
    explicit LogCapture(LogLevel level) {
        // The sink keeps a pointer to this object, so it has to be removed before the members go
        // away.
        id_ = Log::AddSink([this, level](LogLevel l, std::string_view text) {
            std::lock_guard lock(mutex_);
            // Copies the text, since a string_view does not own its characters.
            if (l == level) lines_.emplace_back(text);
        });
    }
    ~LogCapture() { Log::RemoveSink(id_); }
    std::vector<std::string> Lines() const {
        std::lock_guard lock(mutex_);
        return lines_;
    }

private:
    int id_ = 0;
    mutable std::mutex mutex_;
    std::vector<std::string> lines_;
};

inline std::string ReadFile(const std::string& path) {
    // A file that cannot be opened reads as an empty string, the same as an empty file.
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

inline void WriteFile(const std::string& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

}  // namespace pk::test
