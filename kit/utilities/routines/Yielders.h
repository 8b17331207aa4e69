#pragma once

#include "engine/routines/Waits.h"

#include <unordered_map>

namespace ZUtilities {

// Shared wait objects, so routines that wait do not make a new one each time. Waits are
// stateless descriptions, so one object serves any number of routines at once.
class Yielders {
public:
    // The cached wait for exactly this many seconds (0.2 and 0.2000001 are two entries); made on
    // first request and kept for the whole run.
    static const engine::WaitForSeconds& GetWaitForSeconds(float seconds);
    static const engine::WaitForEndOfFrame& EndOfFrame() { return _endOfFrame; }
    static const engine::WaitForFixedUpdate& FixedUpdate() { return _fixedUpdate; }

private:
    static std::unordered_map<float, engine::WaitForSeconds>& TimeIntervals();

    static inline const engine::WaitForEndOfFrame _endOfFrame{};
    static inline const engine::WaitForFixedUpdate _fixedUpdate{};
};

}  // namespace ZUtilities
