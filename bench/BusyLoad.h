#pragma once
#include <sys/types.h>
#include <vector>

namespace bench {

// N processes that spin on a core each for as long as this lives: a loaded machine, started and
// stopped by the benchmark itself.
class BusyLoad {
public:
    explicit BusyLoad(int loops);
    ~BusyLoad();
    BusyLoad(const BusyLoad&) = delete;
    BusyLoad& operator=(const BusyLoad&) = delete;
    int loops() const { return static_cast<int>(children_.size()); }

private:
    std::vector<pid_t> children_;
};

} // namespace bench
