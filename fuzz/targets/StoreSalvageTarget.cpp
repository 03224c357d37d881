/*
 * Runs the bytes through the leaf page scan in memory, then through the salvage and the read-only
 * reader as a file on disk.
 */
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "engine/store/internal/LeafPageScan.hpp"
#include "engine/store/internal/StoreSalvage.hpp"
#include "fuzz/targets/FuzzTargets.hpp"

namespace pk::fuzz {

void StoreSalvage(std::string_view bytes) {
    (void)ScanLeafPages(bytes);
    // The whole salvage, SQLite included, on the bytes as a damaged save file.
    static const std::string dir = [] {
        // The process id keeps fuzzers running side by side off each other's file.
        std::string d =
            (std::filesystem::temp_directory_path() / ("pk-fuzz-salvage-" + std::to_string(getpid()))).string();
        std::filesystem::create_directories(d);
        return d;
    }();
    const std::string path = dir + "/progress.db";
    {
        // The inner block closes the stream, so the bytes are written out before the salvage opens
        // the file.
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    }
    (void)SalvageStoreFile(path);
    (void)ReadStoreReadOnly(path);
    std::error_code ec;
    std::filesystem::remove(path, ec);
}

}  // namespace pk::fuzz
