/*
 * Renames a store file, together with whichever of its -wal, -shm and -journal companions exist,
 * to a time-stamped name beside it. A name is chosen before anything moves, the main file goes
 * first, and the first failed rename ends the work with its message in result.error.
 */
#include "engine/store/internal/DamagedStoreFile.hpp"

#include <filesystem>

namespace pk {
namespace {

namespace fs = std::filesystem;

constexpr const char* kCompanions[] = {"-wal", "-shm", "-journal"};
constexpr int kMaxSuffix = 1000;

bool Exists(const std::string& path) {
    // Links are not followed, so a dangling link counts as taken; so does a path whose status
    // cannot be read.
    std::error_code ec;
    return fs::symlink_status(path, ec).type() != fs::file_type::not_found;
}

bool NameFree(const std::string& base) {
    if (Exists(base)) return false;
    for (const char* c : kCompanions)
        if (Exists(base + c)) return false;
    return true;
}

std::string Stamp(std::time_t now) {
    std::tm local{};
    localtime_r(&now, &local);
    char buf[32];
    std::strftime(buf, sizeof buf, "%Y%m%d-%H%M%S", &local);
    return buf;
}

bool Rename(const std::string& from, const std::string& to, std::string* error) {
    std::error_code ec;
    fs::rename(from, to, ec);
    if (ec) *error = "cannot rename " + from + " to " + to + ": " + ec.message();
    return !ec;
}

}  // namespace

MoveAsideResult MoveDamagedStoreAside(const std::string& path, std::time_t now) {
    MoveAsideResult result;
    const std::string base = path + ".corrupt-" + Stamp(now);
    std::string target = base;
    for (int n = 2; !NameFree(target); ++n) {
        if (n > kMaxSuffix) {
            result.error = "no free name beside " + base;
            return result;
        }
        target = base + "-" + std::to_string(n);
    }
    if (!Rename(path, target, &result.error)) return result;
    // Set before the companions move, so a failure there returns both movedTo and error.
    result.movedTo = target;
    for (const char* c : kCompanions) {
        if (Exists(path + c) && !Rename(path + c, target + c, &result.error)) return result;
    }
    return result;
}

}  // namespace pk
