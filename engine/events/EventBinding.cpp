#include "engine/events/EventBinding.h"

namespace engine {

// Out of line so the vtable has one home.
EventBinding::~EventBinding() = default;

}  // namespace engine
