#pragma once

#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/events/EventBinding.h"

#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace engine::test {

// Records which listeners ran, in order.
struct CallLog {
    std::vector<std::string> calls;

    void Add(std::string call) { calls.push_back(std::move(call)); }
    std::string Joined() const {
        std::string joined;
        for (const std::string& call : calls) joined += (joined.empty() ? "" : " ") + call;
        return joined;
    }
    void Clear() { calls.clear(); }
};

// The smallest Object that can listen: it logs its tag.
struct Dummy : Object {
    explicit Dummy(CallLog* log = nullptr, std::string tag = {}) : log(log), tag(std::move(tag)) {}

    void Hit() { log->Add(tag); }
    void Other() { log->Add(tag + ".other"); }
    // Overloaded on purpose: listeners must pick the one matching their hook.
    void Take(int value) { log->Add(tag + "=" + std::to_string(value)); }
    void Take(const std::string& text) { log->Add(tag + "=" + text); }
    void Peek() const { log->Add(tag + ".peek"); }

    CallLog* log;
    std::string tag;
};

// Not an Object: held by raw pointer.
struct Plain {
    void Hit() { log->Add(tag); }

    CallLog* log;
    std::string tag;
};

// A content binding to a Dummy: Hit() for a hook without argument, Take(value) for an int hook.
class DummyBinding : public EventBinding {
public:
    void Invoke(Object& target, const void* argument) const override {
        auto& dummy = static_cast<Dummy&>(target);
        if (argument == nullptr) {
            dummy.Hit();
            return;
        }
        dummy.Take(*static_cast<const int*>(argument));
    }
};

// Binds `hook` to `target` as content would.
template <class Hook>
void BindTo(Hook& hook, Dummy& target) {
    hook.AddBinding(&target, std::make_unique<DummyBinding>());
}

}  // namespace engine::test
