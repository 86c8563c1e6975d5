#pragma once
#include <optional>
#include <string>
#include <sys/types.h>
#include <vector>

namespace platform {

// Starts programs from an argument vector with posix_spawnp: no shell ever parses the texts.
class ProcessRunner {
public:
    // Starts the program and returns its process id, or empty (logged) when it cannot start.
    static std::optional<pid_t> Start(const std::vector<std::string>& argv);
    // Runs the program to its end and returns its exit status; empty when it cannot start, dies
    // by a signal, or outlives the timeout (it is then killed and reaped).
    static std::optional<int> Run(const std::vector<std::string>& argv, int timeoutMs = 5000);
    // Reaps the child if it has ended; true when it is gone.
    static bool TryReap(pid_t pid);
    // True when `program` is found on PATH (or is an executable path).
    static bool IsOnPath(const std::string& program);
};

} // namespace platform
