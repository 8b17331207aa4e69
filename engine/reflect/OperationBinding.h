#pragma once

#include "engine/core/Ref.h"
#include "engine/events/EventBinding.h"
#include "engine/reflect/ArgValue.h"
#include "engine/reflect/Members.h"

#include <functional>
#include <memory>

namespace engine {

class TypeInfo;

// A content binding of an event hook: when the hook fires, call a registered operation of a
// target object, with either the hook's own argument or a constant written in the content.
class OperationBinding : public EventBinding {
public:
    OperationBinding(Ref<Object> target, const TypeInfo* owner, const OperationInfo* operation, ArgValue constant,
                     bool passHookArgument, std::function<ArgValue(const void*)> toArg);

    void Invoke(const void* argument) override;
    bool TargetAlive() const override { return static_cast<bool>(target_); }
    std::unique_ptr<EventBinding> Clone() const override { return std::make_unique<OperationBinding>(*this); }

    Object* Target() const { return target_.Get(); }
    const OperationInfo& Operation() const { return *operation_; }

private:
    Ref<Object> target_;
    const TypeInfo* owner_;  // the type that registered the operation
    const OperationInfo* operation_;
    ArgValue constant_;
    bool passHookArgument_;
    std::function<ArgValue(const void*)> toArg_;
};

}  // namespace engine
