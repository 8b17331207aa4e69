#include "engine/reflect/OperationBinding.h"

#include "engine/reflect/TypeInfo.h"

namespace engine {

OperationBinding::OperationBinding(const TypeInfo* owner, const OperationInfo* operation, ArgValue constant,
                                   bool passHookArgument, std::function<ArgValue(const void*)> toArg)
    : owner_(owner),
      operation_(operation),
      constant_(std::move(constant)),
      passHookArgument_(passHookArgument),
      toArg_(std::move(toArg)) {}

void OperationBinding::Invoke(Object& target, const void* argument) const {
    void* self = owner_->FromObject(&target);
    if (self == nullptr) return;
    ArgValue value = passHookArgument_ && toArg_ ? toArg_(argument) : constant_;
    // Checked when the binding was made; checked again so a changed object type can never crash.
    if (!operation_->param.Accepts(value)) return;
    operation_->invoke(self, value);
}

}  // namespace engine
