/*
 * Holds a folder for one process by taking a non-blocking flock on a file inside it and keeping
 * the descriptor open. The process id written into the file only serves the message shown to a
 * refused process; the lock itself decides who holds the folder.
 */
#include "engine/platform/folder_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <system_error>

namespace fs = std::filesystem;

namespace eng {
namespace {

// The process id the holder wrote into the file, or "" when there is none.
std::string holder_of(int fd) {
    char buffer[32] = {};
    const ssize_t n = pread(fd, buffer, sizeof buffer - 1, 0);
    std::string pid;
    // Stops at the first non-digit, so "4242\n" gives "4242"; a failed read returns -1 and leaves
    // the id empty.
    for (ssize_t i = 0; i < n && buffer[i] >= '0' && buffer[i] <= '9'; ++i) pid.push_back(buffer[i]);
    return pid;
}

void write_holder(int fd) {
    const std::string pid = std::to_string(static_cast<long long>(getpid())) + "\n";
    // Emptied first, or a shorter id would leave a tail: "99\n" over "12345\n" would read
    // "99\n45\n".
    if (ftruncate(fd, 0) == 0) (void)!pwrite(fd, pid.data(), pid.size(), 0);
}

}  // namespace

FolderLock& FolderLock::operator=(FolderLock&& other) noexcept {
    if (this != &other) {
        release();
        fd_ = other.fd_;
        other.fd_ = -1;
    }
    return *this;
}

void FolderLock::release() {
    if (fd_ >= 0) close(fd_);  // closing the only descriptor drops the lock
    fd_ = -1;
}

FolderLock::Result FolderLock::lock(const fs::path& folder, std::string& why) {
    // Any lock already held is given up first, even if the new attempt then fails.
    release();
    std::error_code ec;
    fs::create_directories(folder, ec);
    const fs::path file = folder / kFileName;
    bool writable = true;
    int fd = open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    if (fd < 0) {  // a read-only folder may still hold the lock file of an earlier run
        writable = false;
        fd = open(file.c_str(), O_RDONLY | O_CLOEXEC);
    }
    if (fd < 0) {
        why = "cannot open '" + file.string() + "': " + std::strerror(errno);
        return Result::unavailable;
    }
    if (flock(fd, LOCK_EX | LOCK_NB) != 0) {
        // Saved at once, since the read and close below may overwrite errno.
        const int err = errno;
        const std::string pid = holder_of(fd);
        close(fd);
        if (err == EWOULDBLOCK) {
            why = pid.empty() ? "held by another process" : "held by process " + pid;
            return Result::taken;
        }
        why = "cannot lock '" + file.string() + "': " + std::strerror(err);
        return Result::unavailable;
    }
    if (writable) write_holder(fd);
    fd_ = fd;
    return Result::held;
}

}  // namespace eng
