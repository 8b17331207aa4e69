#pragma once

#include <cstdint>

namespace engine {

// Names one added listener so that code can remove exactly that one later. A default token names
// nothing; tokens are never reused within a run, so a stale token cannot remove someone else's
// listener.
class ListenerToken {
public:
    ListenerToken() = default;

    // A token no other add has had.
    static ListenerToken Next();

    bool IsSet() const { return id_ != 0; }
    explicit operator bool() const { return IsSet(); }
    std::uint64_t Id() const { return id_; }

    friend bool operator==(ListenerToken, ListenerToken) = default;

private:
    explicit ListenerToken(std::uint64_t id) : id_(id) {}

    std::uint64_t id_ = 0;
};

}  // namespace engine
