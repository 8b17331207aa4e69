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

    const std::string& Name() const;
    void SetName(std::string name);

    ObjectHandle Handle() const { return handle_; }
    // A number unique among the objects of one run.
    std::uint64_t Id() const { return handle_.Packed(); }
    // Counts up with every object made, so it tells which of two objects was made first (ids
    // reuse the slots of destroyed objects and do not).
    std::uint64_t Serial() const { return serial_; }

private:
    static inline std::uint64_t lastSerial_ = 0;

    // A name, shared by the copies of an object until one of them is renamed: a swarm is
    // thousands of copies of one template, each with a dozen parts named alike.
    struct SharedName {
        std::uint32_t holders = 1;
        std::string text;
    };
    static SharedName* Share(SharedName* name);
    static void Release(SharedName* name);

    SharedName* name_ = nullptr;  // none for an empty name
    ObjectHandle handle_;
    std::uint64_t serial_ = ++lastSerial_;
};

}  // namespace engine
