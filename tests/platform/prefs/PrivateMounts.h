#pragma once
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <sched.h>
#include <string>
#include <sys/mount.h>
#include <sys/wait.h>
#include <unistd.h>

// Disk faults a test cannot make with file modes alone (root writes through them): a folder
// mounted read-only or on a tiny tmpfs. The mounts live in a child process with a mount
// namespace of its own, so they vanish with it whatever happens; bodies run through
// EXPECT_EXIT and say what failed on stderr.
namespace platformtest {

// A failed check inside a child: the message goes to stderr and the child exits with 1.
#define CHILD_CHECK(cond)                                                                 \
    do {                                                                                  \
        if (!(cond)) {                                                                    \
            std::fprintf(stderr, "%s:%d: check failed: %s\n", __FILE__, __LINE__, #cond); \
            std::fflush(stderr);                                                          \
            _exit(1);                                                                     \
        }                                                                                 \
    } while (0)

// In the calling (single-threaded, forked) process: a mount namespace whose mounts stay private.
inline bool EnterPrivateMounts() {
    return unshare(CLONE_NEWNS) == 0 && mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) == 0;
}

// Whether this machine lets a test mount a tmpfs in a namespace of its own (root on Linux).
inline bool CanMountPrivately() {
    const pid_t child = fork();
    if (child < 0) return false;
    if (child == 0) {
        const std::string probe =
            std::filesystem::temp_directory_path() / ("trellune-mount-probe-" + std::to_string(getpid()));
        std::filesystem::create_directories(probe);
        const bool ok = EnterPrivateMounts() && mount("tmpfs", probe.c_str(), "tmpfs", 0, "size=64k") == 0;
        if (ok) umount(probe.c_str());
        std::filesystem::remove(probe);
        _exit(ok ? 0 : 1);
    }
    int status = 0;
    waitpid(child, &status, 0);
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// Mounts a tmpfs of `bytes` over `folder` (in the private namespace).
inline bool MountTmpfs(const std::filesystem::path& folder, long bytes) {
    const std::string options = "size=" + std::to_string(bytes);
    return mount("tmpfs", folder.c_str(), "tmpfs", 0, options.c_str()) == 0;
}

// Mounts a fresh ext4 of `bytes` with 1 KiB blocks over `folder` (in the private namespace),
// from an image file at `image`. Such small blocks are where a memory-mapped file that cannot
// grow on a full disk kills the process with SIGBUS. False where mkfs.ext4 or loop mounts fail.
inline bool MountSmallBlockExt4(const std::filesystem::path& folder, const std::filesystem::path& image, long bytes) {
    std::error_code ec;
    std::filesystem::remove(image, ec);
    {
        const int fd = open(image.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        if (fd < 0) return false;
        const bool sized = ftruncate(fd, bytes) == 0;
        close(fd);
        if (!sized) return false;
    }
    const std::string mkfs = "mkfs.ext4 -q -F -b 1024 -m 0 '" + image.string() + "' >/dev/null 2>&1";
    const std::string mountLoop = "mount -o loop '" + image.string() + "' '" + folder.string() + "' >/dev/null 2>&1";
    return std::system(mkfs.c_str()) == 0 && std::system(mountLoop.c_str()) == 0;
}

// Whether this machine lets a test loop-mount a small-block ext4 in a namespace of its own.
inline bool CanMountSmallBlockExt4() {
    const pid_t child = fork();
    if (child < 0) return false;
    if (child == 0) {
        const std::filesystem::path probe =
            std::filesystem::temp_directory_path() / ("trellune-ext4-probe-" + std::to_string(getpid()));
        std::filesystem::create_directories(probe / "mnt");
        const bool ok = EnterPrivateMounts() && MountSmallBlockExt4(probe / "mnt", probe / "image", 1 << 20);
        if (ok) umount((probe / "mnt").c_str());
        std::error_code ec;
        std::filesystem::remove_all(probe, ec);
        _exit(ok ? 0 : 1);
    }
    int status = 0;
    waitpid(child, &status, 0);
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// Fills the file system of `folder` to the last byte with a file named "filler".
inline void FillDisk(const std::filesystem::path& folder) {
    const int fd = open((folder / "filler").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    const std::string block(4096, 'f');
    for (size_t size : {size_t{4096}, size_t{1}})
        while (fd >= 0 && write(fd, block.data(), size) > 0) {}
    if (fd >= 0) close(fd);
}

// Makes `folder` read-only for everyone, root included (in the private namespace).
inline bool MakeReadOnly(const std::filesystem::path& folder) {
    return mount(folder.c_str(), folder.c_str(), nullptr, MS_BIND, nullptr) == 0 &&
           mount(nullptr, folder.c_str(), nullptr, MS_REMOUNT | MS_BIND | MS_RDONLY, nullptr) == 0;
}

// Makes `folder` read-only in this (forked) process: a read-only mount where one can be made,
// else its mode (enough unless running as root). False when neither holds.
inline bool MakeReadOnlyHere(const std::filesystem::path& folder) {
    if (EnterPrivateMounts() && MakeReadOnly(folder)) return true;
    std::filesystem::permissions(folder, std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec);
    return geteuid() != 0;
}

} // namespace platformtest
