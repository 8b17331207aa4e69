#pragma once

namespace engine {

// What a live object keeps for itself while it runs (the voice it plays on, a press going on,
// the listeners it added, where it is in an animation): a copy starts with a fresh T, and
// assigning leaves the target's own. Components keep their settings as plain members, copied by
// the defaulted copy constructor, and their running state in one of these, so Instantiate's copy
// of a template takes every setting, a new one included, and none of the original's state.
template <class T>
class NotCopied {
public:
    NotCopied() = default;
    NotCopied(const NotCopied&) {}
    NotCopied& operator=(const NotCopied&) { return *this; }

    T& operator*() { return value_; }
    const T& operator*() const { return value_; }
    T* operator->() { return &value_; }
    const T* operator->() const { return &value_; }

private:
    T value_{};
};

}  // namespace engine
