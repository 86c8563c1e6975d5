#pragma once
#include <memory>

namespace engine {

class Object;

// Shared by an object and every handle to it; cleared when the object is destroyed.
struct ObjectLife {
    Object* object = nullptr;
};

// Base of scene objects and components: carries the life block that Ref<T> handles watch.
class Object {
public:
    Object() : life_(std::make_shared<ObjectLife>(ObjectLife{this})) {}
    virtual ~Object() { life_->object = nullptr; }
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    const std::shared_ptr<ObjectLife>& Life() const { return life_; }
    bool IsAlive() const { return life_->object != nullptr; }

protected:
    // Handles read as null from here on, even while the memory still exists.
    void KillHandles() { life_->object = nullptr; }

private:
    std::shared_ptr<ObjectLife> life_;
};

} // namespace engine
