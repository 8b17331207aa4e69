#pragma once

#include <memory>

namespace engine {

// A listener that comes from content: a target object or component, an operation found by name,
// and either the hook's own argument or a constant stored with the binding. Made once when the
// scene loads; an Event calls it with the raised argument.
class EventBinding {
public:
    virtual ~EventBinding();

    // `argument` points at the raised value (of the hook's argument type), or is null for a hook
    // without an argument.
    virtual void Invoke(const void* argument) = 0;
    // A binding whose target has been destroyed is skipped.
    virtual bool TargetAlive() const = 0;
    // A copy for a copied hook. References to the target are Refs, so a copy made inside
    // Instantiate points at the copied target on its own.
    virtual std::unique_ptr<EventBinding> Clone() const = 0;

protected:
    EventBinding() = default;
    EventBinding(const EventBinding&) = default;
    EventBinding& operator=(const EventBinding&) = default;
};

}  // namespace engine
