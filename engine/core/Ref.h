/*
 * Pairs a raw pointer with the target's shared life block. The block outlives the target, so Get
 * can test it without touching freed memory, and the other reads go through Get.
 */
#pragma once
#include <memory>

#include "engine/core/Object.h"

namespace engine {

// A handle to a scene object or component that reads as null once the target is destroyed.
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* target) { Reset(target); }
    template <class U>
    Ref(const Ref<U>& other) {
        // Copying from a handle whose target is destroyed gives an empty handle.
        Reset(other.Get());
    }

    T* Get() const { return (life_ && life_->object) ? ptr_ : nullptr; }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    explicit operator bool() const { return Get() != nullptr; }
    // Handles to two different destroyed targets compare equal, as both read null.
    bool operator==(const Ref& o) const { return Get() == o.Get(); }
    bool operator==(const T* p) const { return Get() == p; }
    bool operator==(std::nullptr_t) const { return Get() == nullptr; }

    void Reset(T* target = nullptr) {
        ptr_ = target;
        if (target)
            life_ = static_cast<const Object*>(target)->Life();
        else
            life_.reset();
    }

private:
    std::shared_ptr<ObjectLife> life_;
    T* ptr_ = nullptr;
};

} // namespace engine
