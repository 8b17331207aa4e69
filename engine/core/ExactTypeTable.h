#pragma once

#include "engine/core/Component.h"

#include <cstddef>
#include <cstdint>
#include <typeinfo>

namespace engine {

// A value worked out once per exact type of component (with casts, say) and then looked up by the
// component's type, for walks that ask it of every component every frame. An open-addressed table
// that never forgets (the set of types is fixed for the run); should it ever fill, the rest are
// worked out each time.
template <class Value, Value (*Classify)(const Component&)>
class ExactTypeTable {
public:
    Value Of(const Component& component) {
        const std::type_info* type = &typeid(component);
        const std::size_t start = (reinterpret_cast<std::uintptr_t>(type) >> 4) * 0x9E3779B97F4A7C15ull >> 54;
        for (std::size_t probe = 0; probe < kSlots; ++probe) {
            Slot& slot = slots_[(start + probe) & (kSlots - 1)];
            if (slot.type == type) return slot.value;
            if (slot.type != nullptr) continue;
            slot.type = type;
            slot.value = Classify(component);
            return slot.value;
        }
        return Classify(component);
    }

private:
    static constexpr std::size_t kSlots = 1024;  // 2^10, the hash's top bits
    struct Slot {
        const std::type_info* type = nullptr;
        Value value{};
    };
    Slot slots_[kSlots];
};

}  // namespace engine
