/*
 * Runs child processes without a shell and collects them by polling waitpid. Start only launches:
 * its caller holds the pid and has to call TryReap until it returns true, or the ended child may
 * stay a zombie. Run does both halves itself, blocking the calling thread.
 */
#include "platform/process/ProcessRunner.h"

#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <spawn.h>
#include <sstream>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

#include "engine/core/Log.h"

extern char** environ;

namespace platform {

std::optional<pid_t> ProcessRunner::Start(const std::vector<std::string>& argv) {
    if (argv.empty()) return std::nullopt;
    std::vector<char*> args;
    // The pointers borrow from argv, which outlives the call; the list must end with a null
    // pointer.
    for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);

    // The child's output would mix with the game's log; send it nowhere.
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    pid_t pid = 0;
    int rc = posix_spawnp(&pid, args[0], &actions, nullptr, args.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    // posix_spawnp returns the error number itself instead of reporting it through errno.
    if (rc != 0) {
        engine::Log::Error("Cannot start " + argv[0] + ": " + std::strerror(rc));
        return std::nullopt;
    }
    return pid;
}

std::optional<int> ProcessRunner::Run(const std::vector<std::string>& argv, int timeoutMs) {
    std::optional<pid_t> pid = Start(argv);
    if (!pid) return std::nullopt;
    auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    int status = 0;
    for (;;) {
        pid_t done = waitpid(*pid, &status, WNOHANG);
        // With WNOHANG, waitpid gives 0 while the child still runs, and the loop goes on to the
        // deadline check.
        if (done == *pid) break;
        if (done < 0 && errno != EINTR) return std::nullopt;
        if (std::chrono::steady_clock::now() >= deadline) {
            engine::Log::Error(argv[0] + " did not finish in time; stopped");
            kill(*pid, SIGKILL);
            // SIGKILL cannot be caught, so this blocking wait collects the child instead of
            // leaving a zombie.
            waitpid(*pid, &status, 0);
            return std::nullopt;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    if (!WIFEXITED(status)) return std::nullopt;
    return WEXITSTATUS(status);
}

bool ProcessRunner::TryReap(pid_t pid) {
    int status = 0;
    pid_t done = waitpid(pid, &status, WNOHANG);
    // ECHILD means there is no such child left to wait for, as after an earlier reap.
    return done == pid || (done < 0 && errno == ECHILD);
}

bool ProcessRunner::IsOnPath(const std::string& program) {
    if (program.empty()) return false;
    // A name with a slash is taken as a path and not searched for, as posix_spawnp does.
    if (program.find('/') != std::string::npos) return access(program.c_str(), X_OK) == 0;
    const char* path = std::getenv("PATH");
    std::stringstream dirs(path ? path : "/usr/bin:/bin");
    std::string dir;
    while (std::getline(dirs, dir, ':')) {
        if (dir.empty()) continue;
        if (access((dir + "/" + program).c_str(), X_OK) == 0) return true;
    }
    return false;
}

} // namespace platform
