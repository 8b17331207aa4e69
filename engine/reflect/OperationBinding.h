#pragma once

#include "engine/events/EventBinding.h"
#include "engine/reflect/ArgValue.h"
#include "engine/reflect/Members.h"

#include <functional>

namespace engine {

class Object;
class TypeInfo;

// A content binding of an event hook: when the hook fires, call a registered operation of the
// target object, with either the hook's own argument or a constant written in the content. The
// hook keeps the target; this binding is shared by every copy of the hook.
class OperationBinding : public EventBinding {
public:
    OperationBinding(const TypeInfo* owner, const OperationInfo* operation, ArgValue constant, bool passHookArgument,
                     std::function<ArgValue(const void*)> toArg);

    void Invoke(Object& target, const void* argument) const override;

    const OperationInfo& Operation() const { return *operation_; }

private:
    const TypeInfo* owner_;  // the type that registered the operation
    const OperationInfo* operation_;
    ArgValue constant_;
    bool passHookArgument_;
    std::function<ArgValue(const void*)> toArg_;
};

}  // namespace engine
