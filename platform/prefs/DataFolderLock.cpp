/*
 * Keeps a second process off a data folder through a non-blocking exclusive flock on a file inside
 * it. The constructor opens the file and hands the descriptor to Take, which settles the state,
 * the message and fd_. Reclaim goes through Take again when the path no longer leads to the locked
 * file, and the destructor closes the descriptor still held.
 */
#include "platform/prefs/DataFolderLock.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {

namespace {

std::string ReadHolder(int fd) {
    char buffer[32] = {};
    const ssize_t n = pread(fd, buffer, sizeof buffer - 1, 0);
    std::string pid = n > 0 ? std::string(buffer, static_cast<size_t>(n)) : "";
    while (!pid.empty() && (pid.back() == '\n' || pid.back() == ' ')) pid.pop_back();
    return pid;
}

} // namespace

DataFolderLock::DataFolderLock(const std::filesystem::path& folder)
    : folder_(folder), file_((folder / kFileName).string()) {
    // There is no O_TRUNC because the file may belong to a running holder, whose process id must
    // survive until flock has decided. O_CLOEXEC keeps a program started by exec from inheriting
    // the descriptor, and the lock with it.
    int fd = open(file_.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    // In a folder that cannot be written the lock can still be taken on a file left there.
    if (fd < 0) fd = open(file_.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        message_ = "No lock on the data folder " + folder.string() + " (" + std::strerror(errno) +
                   "); another copy of Trellune could run on it";
        return;
    }
    Take(fd);
}

bool DataFolderLock::Take(int fd) {
    if (flock(fd, LOCK_EX | LOCK_NB) != 0) {
        // Saved at once, since ReadHolder and the string building below may change errno.
        const int error = errno;
        if (error == EWOULDBLOCK) {
            const std::string holder = ReadHolder(fd);
            state_ = State::HeldElsewhere;
            message_ = "Another copy of Trellune is running with the data folder " + folder_.string() +
                       (holder.empty() ? "" : " (process " + holder + ")") +
                       "; close it first, or start this one with another --data-dir";
        } else {
            state_ = State::Unavailable;
            message_ = "No lock on the data folder " + folder_.string() + " (" + std::strerror(error) + ")";
        }
        close(fd);
        return false;
    }
    state_ = State::Held;
    fd_ = fd;
    const std::string pid = std::to_string(getpid()) + "\n";
    // Emptied first, or a shorter id would leave old digits behind: "678\n" written over "12345\n"
    // would read "678\n5\n".
    const bool named = ftruncate(fd_, 0) == 0 && pwrite(fd_, pid.data(), pid.size(), 0) > 0;
    (void)named; // a lock file that cannot be written still locks; it only cannot name its holder
    return true;
}

bool DataFolderLock::Reclaim() {
    if (state_ == State::Unavailable) return true; // nothing was held, nothing to take again
    if (state_ == State::HeldElsewhere) return false;
    struct stat held {
    }, now{};
    // After a delete, fd_ still locks the old file while the path may lead to another; device and
    // inode together tell whether they are the same.
    if (fstat(fd_, &held) == 0 && stat(file_.c_str(), &now) == 0 && held.st_dev == now.st_dev &&
        held.st_ino == now.st_ino)
        return true;
    std::error_code ec;
    std::filesystem::create_directories(folder_, ec);
    const int fd = open(file_.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    close(fd_);
    fd_ = -1;
    if (fd < 0) {
        state_ = State::Unavailable;
        message_ = "No lock on the rebuilt data folder " + folder_.string() + " (" + std::strerror(errno) + ")";
        return false;
    }
    return Take(fd);
}

DataFolderLock::~DataFolderLock() {
    if (fd_ >= 0) close(fd_); // closing lets go of the lock
}

} // namespace platform
