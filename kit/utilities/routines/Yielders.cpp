/*
 * Hands out wait objects from one map keyed by the exact float, built on the first request and
 * returned by reference afterwards.
 */
#include "kit/utilities/routines/Yielders.h"

namespace ZUtilities {

std::unordered_map<float, engine::WaitForSeconds>& Yielders::TimeIntervals() {
    static std::unordered_map<float, engine::WaitForSeconds> _timeInterval = [] {
        // Room for 100 distinct durations before the table has to rehash.
        std::unordered_map<float, engine::WaitForSeconds> cache;
        cache.reserve(100);
        return cache;
    }();
    return _timeInterval;
}

const engine::WaitForSeconds& Yielders::GetWaitForSeconds(float seconds) {
    auto& cache = TimeIntervals();
    auto it = cache.find(seconds);
    if (it == cache.end()) it = cache.emplace(seconds, engine::WaitForSeconds{seconds}).first;
    return it->second;  // map nodes never move, so the reference stays good
}

}  // namespace ZUtilities
