#pragma once

#include <cstdint>

namespace engine {

class Object;
template <class... Args>
class CallbackList;
template <class... Args>
class Event;

// A listener that comes from content: an operation found by name, called on a target object or
// component with either the hook's own argument or a constant stored with the binding. Made once
// when the scene or template loads, and never changed after: the copies of a hook (every ant made
// from one template) share it, each with its own target, which the hook keeps.
class EventBinding {
public:
    virtual ~EventBinding();

    // `target` is the live target this copy of the hook binds to. `argument` points at the raised
    // value (of the hook's argument type), or is null for a hook without an argument.
    virtual void Invoke(Object& target, const void* argument) const = 0;

protected:
    EventBinding() = default;
    EventBinding(const EventBinding&) = delete;
    EventBinding& operator=(const EventBinding&) = delete;

private:
    template <class... Args>
    friend class CallbackList;
    template <class... Args>
    friend class Event;

    mutable std::uint32_t holders_ = 0;  // hooks and calls in progress that share it
};

}  // namespace engine
