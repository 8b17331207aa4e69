#pragma once

#include "engine/math/MathTypes.h"

#include <cstdint>

namespace engine {

// The game's one random number source: seeded and deterministic, so that a run with the same seed
// and the same input plays out the same on every machine and standard library. The generator
// (xoshiro256**, seeded through splitmix64) and every mapping to a range are written out here
// rather than taken from <random>'s distributions, whose output differs between libraries.
// Every call draws from the generator even when its range is empty, so the sequence does not depend
// on the values asked for. Main thread only.
class Random {
public:
    // The seed in effect at start-up and after the runtime shuts down.
    static constexpr std::uint64_t kDefaultSeed = 0x616E74737761726DULL;  // "antswarm"

    static void Seed(std::uint64_t seed);

    // A float in [0, 1], both ends included: one of 2^24 evenly spaced values.
    static float Value();

    // A float in [min, max], both ends included. Returns min when max <= min.
    static float Range(float min, float max);

    // An int in [min, max): the top is excluded. Returns min when max <= min.
    static int Range(int min, int max);

    // A point uniformly distributed in the disc of radius 1 (boundary included).
    static Vector2 InsideUnitCircle();

private:
    static std::uint64_t Next();
};

}  // namespace engine
