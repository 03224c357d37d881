/*
 * Writes a sibling file and renames it over the target; sharing a directory lets the rename swap
 * the name in one step, so readers find either the old or the new content.
 */
#include "engine/core/ReplaceFile.hpp"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace pk {

bool ReplaceFile(const std::string& path, std::string_view bytes, std::string* error) {
    const std::string tmp = path + ".tmp";
    auto fail = [&](const std::string& what, int fd) {
        // Saved first because close and unlink may overwrite errno.
        const int err = errno;
        if (fd >= 0) close(fd);
        unlink(tmp.c_str());
        if (error) *error = what + ": " + std::strerror(err);
        return false;
    };
    // A new file, never one already there: a leftover link must not point the write elsewhere.
    unlink(tmp.c_str());
    const int fd = open(tmp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    if (fd < 0) return fail("cannot create " + tmp, -1);
    // write may take only part of the bytes, so the loop resumes after those done; empty input
    // skips it and yields an empty file.
    for (size_t done = 0; done < bytes.size();) {
        const ssize_t n = write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return fail("cannot write " + tmp, fd);
        done += static_cast<size_t>(n);
    }
    if (fsync(fd) != 0) return fail("cannot flush " + tmp, fd);
    // After close the descriptor number may already belong to another thread's file, hence -1.
    if (close(fd) != 0) return fail("cannot close " + tmp, -1);
    if (std::rename(tmp.c_str(), path.c_str()) != 0) return fail("cannot rename " + tmp + " to " + path, -1);
    return true;
}

}  // namespace pk
