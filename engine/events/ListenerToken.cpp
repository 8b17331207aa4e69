#include "engine/events/ListenerToken.h"

namespace engine {

ListenerToken ListenerToken::Next() {
    // Not reset with the runtime: a token kept from an earlier run must stay meaningless.
    static std::uint64_t last = 0;
    return ListenerToken(++last);
}

}  // namespace engine
