#pragma once

#include "engine/core/CloneContext.h"
#include "engine/core/Object.h"
#include "engine/core/ObjectRegistry.h"

#include <cstddef>
#include <type_traits>

namespace engine {

// A weak reference to an object. It compares equal to none once the object is destroyed, so
// "if it still exists" is `if (ref)`. Hold Refs in fields; a raw pointer is for one call only.
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* object) : handle_(object ? static_cast<const Object*>(object)->Handle() : ObjectHandle{}) {}
    Ref(const Ref& other) : handle_(CloneContext::Remap(other.handle_)) {}
    Ref& operator=(const Ref& other) {
        handle_ = CloneContext::Remap(other.handle_);
        return *this;
    }
    template <class U>
    requires std::is_base_of_v<T, U> Ref(const Ref<U>& other)
        : handle_(CloneContext::Remap(other.Handle())) {}

    T* Get() const { return static_cast<T*>(ObjectRegistry::Resolve(handle_)); }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    explicit operator bool() const { return Get() != nullptr; }

    ObjectHandle Handle() const { return handle_; }
    void Reset() { handle_ = {}; }

    // Two references are equal when they resolve to the same object; all dead ones equal none.
    friend bool operator==(const Ref& a, const Ref& b) { return a.Get() == b.Get(); }
    friend bool operator==(const Ref& a, std::nullptr_t) { return a.Get() == nullptr; }
    friend bool operator==(const Ref& a, const T* b) { return a.Get() == b; }

private:
    ObjectHandle handle_;
};

// Looks a handle up as a T, or none when it is dead or of another type.
template <class T>
T* Resolve(ObjectHandle handle) {
    return dynamic_cast<T*>(ObjectRegistry::Resolve(handle));
}

}  // namespace engine
