#include "engine/core/Object.h"

#include "engine/core/CloneContext.h"
#include "engine/core/ObjectRegistry.h"

namespace engine {

Object::Object() : handle_(ObjectRegistry::Register(this)) {}

Object::Object(std::string name) : name_(std::move(name)), handle_(ObjectRegistry::Register(this)) {}

Object::Object(const Object& other) : name_(other.name_) {
    ObjectHandle reserved = CloneContext::Remap(other.handle_);
    if (reserved != other.handle_) {
        handle_ = reserved;
        ObjectRegistry::Bind(handle_, this);
    } else {
        handle_ = ObjectRegistry::Register(this);
    }
}

Object::~Object() { ObjectRegistry::Unregister(handle_); }

}  // namespace engine
