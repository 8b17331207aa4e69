#pragma once

#include "engine/core/ObjectHandle.h"

#include <cstdint>
#include <string>

namespace engine {

// Base of every scene object, component and configuration asset: a name and an identity that
// weak references (Ref<T>) follow. Objects are owned by their scene (assets by the runtime) and
// freed only by the runtime; code asks for that with Destroy.
class Object {
public:
    Object();
    explicit Object(std::string name);
    // A copy is a new object with the same name. Inside Instantiate it takes the identity that was
    // reserved for it, so references in the copied tree already point at it.
    Object(const Object& other);
    Object& operator=(const Object&) = delete;
    virtual ~Object();

    const std::string& Name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }

    ObjectHandle Handle() const { return handle_; }
    // A number unique among the objects of one run.
    std::uint64_t Id() const { return handle_.Packed(); }
    // Counts up with every object made, so it tells which of two objects was made first (ids
    // reuse the slots of destroyed objects and do not).
    std::uint64_t Serial() const { return serial_; }

private:
    static inline std::uint64_t lastSerial_ = 0;

    std::string name_;
    ObjectHandle handle_;
    std::uint64_t serial_ = ++lastSerial_;
};

}  // namespace engine
