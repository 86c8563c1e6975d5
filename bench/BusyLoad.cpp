/*
 * Forks children that spin without end until the destructor kills them all and then reaps each, so
 * no zombies stay behind.
 */
#include "bench/BusyLoad.h"

#include <csignal>
#include <sys/wait.h>
#include <unistd.h>

namespace bench {

BusyLoad::BusyLoad(int loops) {
    for (int i = 0; i < loops; ++i) {
        const pid_t child = ::fork();
        if (child == 0) {
            volatile unsigned long long spin = 0;
            for (;;) spin = spin + 1;
        }
        // A failed fork is passed over, so loops() may be less than was asked for.
        if (child > 0) children_.push_back(child);
    }
}

BusyLoad::~BusyLoad() {
    for (const pid_t child : children_) ::kill(child, SIGKILL);
    for (const pid_t child : children_) ::waitpid(child, nullptr, 0);
}

} // namespace bench
