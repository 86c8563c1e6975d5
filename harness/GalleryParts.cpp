/*
 * Runs further copies of this program as child processes and collects how they end. Start spawns
 * each copy with its output sent to a log of its own and notes it in running_; Wait takes them in
 * that order, removes the logs of those that exit with 0 and counts the others. Whatever is still
 * in running_ at destruction is terminated, so a Start that gives up halfway leaves no children
 * behind.
 */
#include "harness/GalleryParts.h"

#include <fcntl.h>
#include <filesystem>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include "engine/core/Log.h"

extern char** environ;

namespace harness {

GalleryParts::~GalleryParts() {
    // Empty after Wait, so this acts when Wait was not reached, as when part 3 fails to start with
    // 1 and 2 running. The waitpid reaps each child, which would otherwise stay a zombie.
    for (const auto& [part, pid] : running_) {
        kill(pid, SIGTERM);
        waitpid(pid, nullptr, 0);
    }
}

std::string GalleryParts::LogFile(int part) const { return folder_ + "/gallery-part-" + std::to_string(part) + ".log"; }

bool GalleryParts::Start(int parts) {
    // The program itself, not a name looked up on PATH: the parts are this very build.
    std::error_code ec;
    const std::string self = std::filesystem::read_symlink("/proc/self/exe", ec).string();
    if (ec || commandLine_.empty()) {
        engine::Log::Error("Gallery: this program cannot be found to start its other parts");
        return false;
    }
    // Part 0 is the calling process: parts = 4 starts 1/4, 2/4 and 3/4, and parts = 1 starts
    // nothing and succeeds.
    for (int part = 1; part < parts; ++part) {
        std::vector<std::string> args = commandLine_;
        args.emplace_back("--gallery-part");
        args.push_back(std::to_string(part) + "/" + std::to_string(parts));
        std::vector<char*> argv;
        // The pointers lead into args, which must not grow after this and must outlive the spawn.
        for (std::string& a : args) argv.push_back(a.data());
        argv.push_back(nullptr);
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        const std::string log = LogFile(part);
        posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        // Must follow the opening of stdout: stderr becomes a copy of it, and both write to the
        // log through one file offset.
        posix_spawn_file_actions_adddup2(&actions, STDOUT_FILENO, STDERR_FILENO);
        posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
        pid_t pid = 0;
        const int error = posix_spawn(&pid, self.c_str(), &actions, nullptr, argv.data(), environ);
        posix_spawn_file_actions_destroy(&actions);
        if (error != 0) {
            engine::Log::Error("Gallery: part " + std::to_string(part) + " could not be started");
            return false;
        }
        running_.emplace_back(part, pid);
    }
    return true;
}

int GalleryParts::Wait() {
    int failed = 0;
    for (const auto& [part, pid] : running_) {
        int status = 0;
        const bool ended = waitpid(pid, &status, 0) == pid;
        const std::string log = LogFile(part);
        if (ended && WIFEXITED(status) && WEXITSTATUS(status) == 0) {
            std::error_code ec;
            std::filesystem::remove(log, ec);
            continue;
        }
        ++failed;
        const std::string how = !ended              ? "was lost"
                                : WIFEXITED(status) ? "ended with exit " + std::to_string(WEXITSTATUS(status))
                                                    : "was stopped by signal " + std::to_string(WTERMSIG(status));
        engine::Log::Error("Gallery: part " + std::to_string(part) + " " + how + "; its log: " + log);
    }
    // These pids are reaped and the system may reuse them, so the destructor must not signal them.
    running_.clear();
    return failed;
}

} // namespace harness
