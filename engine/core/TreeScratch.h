#pragma once
#include <cstddef>
#include <memory>
#include <vector>

namespace engine {

class GameObject;

// Reused lists for walks over an object tree that run callbacks, which may start walks of their
// own: each walk leases the list of its depth, so waking or destroying objects in a steady frame
// allocates nothing once the lists have grown.
class TreeScratch {
public:
    class Lease {
    public:
        explicit Lease(TreeScratch& owner);
        ~Lease() { --owner_.depth_; }
        Lease(const Lease&) = delete;
        Lease& operator=(const Lease&) = delete;
        std::vector<GameObject*>& list() { return list_; }

    private:
        TreeScratch& owner_;
        std::vector<GameObject*>& list_;
    };

private:
    std::vector<GameObject*>& Take();

    std::vector<std::unique_ptr<std::vector<GameObject*>>> lists_;
    std::size_t depth_ = 0;
};

} // namespace engine
