#include "platform/prefs/DataFolderLock.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/file.h>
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

DataFolderLock::DataFolderLock(const std::filesystem::path& folder) {
    const std::string file = (folder / kFileName).string();
    fd_ = open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    // In a folder that cannot be written the lock can still be taken on a file left there.
    if (fd_ < 0) fd_ = open(file.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd_ < 0) {
        message_ = "No lock on the data folder " + folder.string() + " (" + std::strerror(errno) +
                   "); another copy of Trellune could run on it";
        return;
    }
    if (flock(fd_, LOCK_EX | LOCK_NB) != 0) {
        const int error = errno;
        if (error == EWOULDBLOCK) {
            const std::string holder = ReadHolder(fd_);
            state_ = State::HeldElsewhere;
            message_ = "Another copy of Trellune is running with the data folder " + folder.string() +
                       (holder.empty() ? "" : " (process " + holder + ")") +
                       "; close it first, or start this one with another --data-dir";
        } else {
            message_ = "No lock on the data folder " + folder.string() + " (" + std::strerror(error) + ")";
        }
        close(fd_);
        fd_ = -1;
        return;
    }
    state_ = State::Held;
    const std::string pid = std::to_string(getpid()) + "\n";
    const bool named = ftruncate(fd_, 0) == 0 && pwrite(fd_, pid.data(), pid.size(), 0) > 0;
    (void)named; // a lock file that cannot be written still locks; it only cannot name its holder
}

DataFolderLock::~DataFolderLock() {
    if (fd_ >= 0) close(fd_); // closing lets go of the lock
}

} // namespace platform
