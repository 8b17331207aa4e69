/*
 * Gives each object a registry handle for its lifetime and a name that copies share by counting
 * holders. Destruction gives the handle back, after which weak references to the object resolve to
 * none.
 */
#include "engine/core/Object.h"

#include "engine/core/CloneContext.h"
#include "engine/core/ObjectRegistry.h"

namespace engine {

Object::Object() : handle_(ObjectRegistry::Register(this)) {}

Object::Object(std::string name) : handle_(ObjectRegistry::Register(this)) { SetName(std::move(name)); }

Object::Object(const Object& other) : name_(Share(other.name_)) {
    ObjectHandle reserved = CloneContext::Remap(other.handle_);
    // A different handle means one was reserved for this copy, and binding to it makes references
    // already translated to it work.
    if (reserved != other.handle_) {
        handle_ = reserved;
        ObjectRegistry::Bind(handle_, this);
    } else {
        handle_ = ObjectRegistry::Register(this);
    }
}

Object::~Object() {
    ObjectRegistry::Unregister(handle_);
    Release(name_);
}

const std::string& Object::Name() const {
    static const std::string kNone;
    return name_ != nullptr ? name_->text : kNone;
}

void Object::SetName(std::string name) {
    SharedName* renamed = name.empty() ? nullptr : new SharedName{1, std::move(name)};
    // Other holders keep the old text; only this object changes its name.
    Release(name_);
    name_ = renamed;
}

Object::SharedName* Object::Share(SharedName* name) {
    if (name != nullptr) ++name->holders;
    return name;
}

void Object::Release(SharedName* name) {
    if (name != nullptr && --name->holders == 0) delete name;
}

}  // namespace engine
