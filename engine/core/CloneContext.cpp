/*
 * Stacks clone contexts per thread: construction activates one, destruction restores its
 * predecessor.
 */
#include "engine/core/CloneContext.h"

namespace engine {

CloneContext::CloneContext() : previous_(active_) { active_ = this; }

CloneContext::~CloneContext() { active_ = previous_; }

}  // namespace engine
