#pragma once

#include "engine/events/EventBinding.h"
#include "engine/events/ListenerToken.h"
#include "engine/reflect/ArgValue.h"
#include "engine/reflect/ParamType.h"
#include "engine/reflect/ValueCodec.h"

#include <functional>
#include <memory>
#include <string>

namespace engine {

// The members of a registered type. `self` is always a pointer to the type that registered the
// member (TypeInfo::FromObject gives it for objects).

struct FieldInfo {
    std::string name;
    const ValueCodec* codec = nullptr;
    std::function<void*(void* self)> address;
};

struct HookInfo {
    std::string name;
    ParamType param;                             // what the hook passes to its listeners
    bool passable = true;                        // its argument can be handed to an operation
    std::function<ArgValue(const void*)> toArg;  // the raised argument as an ArgValue
    std::function<void(void* self, const Object* target, std::unique_ptr<EventBinding>)> addBinding;
    // A listener told only that the hook fired (for relays that watch any hook by name).
    std::function<ListenerToken(void* self, std::function<void()>)> addSignal;
    std::function<bool(void* self, ListenerToken)> removeListener;
};

struct OperationInfo {
    std::string name;
    ParamType param;  // ArgKind::None for operations without an argument
    std::function<void(void* self, const ArgValue& argument)> invoke;
};

}  // namespace engine
