#pragma once

#include "engine/core/CloneContext.h"

#include <cstddef>
#include <functional>
#include <memory>
#include <type_traits>
#include <utility>

namespace engine {

// One function reference, set and cleared in code. Calling an absent callback does nothing.
//
// The callback may clear or replace itself while it runs (a completion that chains the next
// step): the running function stays alive until it returns. Copies share the function, except a
// copy made inside Instantiate, which is absent: what code hooked up belongs to the live object.
template <class... Args>
class Callback {
public:
    using Function = std::function<void(Args...)>;

    Callback() = default;
    Callback(std::nullptr_t) {}
    template <class F>
        requires(!std::is_same_v<std::remove_cvref_t<F>, Callback> && std::is_constructible_v<Function, F>)
    Callback(F&& function) {
        Set(Function(std::forward<F>(function)));
    }
    Callback(const Callback& other) : function_(CloneContext::Cloning() ? nullptr : other.function_) {}
    Callback& operator=(const Callback& other) {
        function_ = CloneContext::Cloning() ? nullptr : other.function_;
        return *this;
    }
    Callback(Callback&&) noexcept = default;
    Callback& operator=(Callback&&) noexcept = default;
    ~Callback() = default;

    Callback& operator=(std::nullptr_t) {
        Clear();
        return *this;
    }
    template <class F>
        requires(!std::is_same_v<std::remove_cvref_t<F>, Callback> && std::is_constructible_v<Function, F>)
    Callback& operator=(F&& function) {
        Set(Function(std::forward<F>(function)));
        return *this;
    }

    bool IsSet() const { return function_ != nullptr; }
    explicit operator bool() const { return IsSet(); }
    void Clear() { function_.reset(); }

    void operator()(Args... args) const {
        if (function_ == nullptr) return;
        const std::shared_ptr<const Function> running = function_;
        (*running)(std::forward<Args>(args)...);
    }
    void Invoke(Args... args) const { (*this)(std::forward<Args>(args)...); }

private:
    // An empty std::function (a null function pointer, say) counts as absent.
    void Set(Function function) {
        if (!function) {
            Clear();
            return;
        }
        function_ = std::make_shared<const Function>(std::move(function));
    }

    std::shared_ptr<const Function> function_;
};

}  // namespace engine
