#include "engine/core/Random.h"

#include "engine/core/StaticState.h"

#include <algorithm>

namespace engine {
namespace {

struct GeneratorState {
    std::uint64_t s[4];
};

constexpr std::uint64_t RotateLeft(std::uint64_t x, int k) { return (x << k) | (x >> (64 - k)); }

// splitmix64 spreads one seed over the four state words; it never yields an all-zero state,
// which xoshiro could not leave.
constexpr GeneratorState StateFromSeed(std::uint64_t seed) {
    GeneratorState state{};
    for (std::uint64_t& word : state.s) {
        seed += 0x9E3779B97F4A7C15ULL;
        std::uint64_t z = seed;
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
        word = z ^ (z >> 31);
    }
    return state;
}

// Constant-initialised, so code running before main already sees the default seed.
constinit GeneratorState state = StateFromSeed(Random::kDefaultSeed);

const StaticReset randomReset{[] { state = StateFromSeed(Random::kDefaultSeed); }};

}  // namespace

void Random::Seed(std::uint64_t seed) { state = StateFromSeed(seed); }

// xoshiro256** 1.0 (Blackman and Vigna).
std::uint64_t Random::Next() {
    std::uint64_t* s = state.s;
    const std::uint64_t result = RotateLeft(s[1] * 5, 7) * 9;
    const std::uint64_t t = s[1] << 17;
    s[2] ^= s[0];
    s[3] ^= s[1];
    s[1] ^= s[2];
    s[0] ^= s[3];
    s[2] ^= t;
    s[3] = RotateLeft(s[3], 45);
    return result;
}

float Random::Value() {
    // The top 24 bits over 2^24 - 1: 0 and 1 are both reachable, and every step is exact in a float.
    constexpr float kScale = 1.0f / 16777215.0f;
    return static_cast<float>(Next() >> 40) * kScale;
}

float Random::Range(float min, float max) {
    const float t = Value();
    if (!(max > min)) return min;
    if (t >= 1.0f) return max;
    // In double so that max - min cannot overflow for extreme floats; the clamp keeps rounding
    // from stepping outside the range.
    const double value = static_cast<double>(min) + (static_cast<double>(max) - min) * t;
    return std::clamp(static_cast<float>(value), min, max);
}

int Random::Range(int min, int max) {
    // Lemire's multiply-and-reject on 32 random bits: unbiased for every span up to 2^32 - 1.
    std::uint32_t bits = static_cast<std::uint32_t>(Next() >> 32);
    if (max <= min) return min;
    const std::uint32_t span = static_cast<std::uint32_t>(static_cast<std::int64_t>(max) - min);
    std::uint64_t product = static_cast<std::uint64_t>(bits) * span;
    auto low = static_cast<std::uint32_t>(product);
    if (low < span) {
        const std::uint32_t threshold = static_cast<std::uint32_t>(-span) % span;
        while (low < threshold) {
            bits = static_cast<std::uint32_t>(Next() >> 32);
            product = static_cast<std::uint64_t>(bits) * span;
            low = static_cast<std::uint32_t>(product);
        }
    }
    const auto offset = static_cast<std::int64_t>(product >> 32);
    return static_cast<int>(static_cast<std::int64_t>(min) + offset);
}

Vector2 Random::InsideUnitCircle() {
    // Rejection from the square: plain arithmetic only, so no libm differences in sin/cos/sqrt can
    // change the result between machines.
    for (;;) {
        const float x = 2.0f * Value() - 1.0f;
        const float y = 2.0f * Value() - 1.0f;
        if (x * x + y * y <= 1.0f) return Vector2(x, y);
    }
}

}  // namespace engine
