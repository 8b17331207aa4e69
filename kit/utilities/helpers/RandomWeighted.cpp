#include "kit/utilities/helpers/RandomWeighted.h"

#include <cstdint>

#include "engine/core/Log.h"
#include "engine/core/Random.h"

namespace ZUtilities {

namespace {

constexpr float kWeightTolerance = 0.001f;

float SumOfWeights(std::span<const WeightedNumber> weightTable) {
    float sum = 0.0f;
    for (const WeightedNumber& entry : weightTable) sum += entry.percentage;
    return sum;
}

// Logs what is wrong with the request, if anything.
bool CanPick(int min, int max, std::span<const WeightedNumber> weightTable) {
    if (max < min) {
        engine::Log::Error("Minimum value is greater than maximum value!");
        return false;
    }
    if (1.0f - SumOfWeights(weightTable) < -kWeightTolerance) {
        engine::Log::Error("The used weight table is greater than 1!");
        return false;
    }
    return true;
}

int Walk(int min, int max, std::span<const WeightedNumber> weightTable, float roll) {
    // When the table lists as many numbers as the range holds, nothing is left to share (and
    // nothing to divide by).
    const std::int64_t unlisted =
        static_cast<std::int64_t>(max) - min - static_cast<std::int64_t>(weightTable.size()) + 1;
    const float rest = 1.0f - SumOfWeights(weightTable);
    const float unlistedWeight = unlisted > 0 ? rest / static_cast<float>(unlisted) : 0.0f;

    float total = 0.0f;
    for (std::int64_t m = min; m < max; ++m) {
        const int number = static_cast<int>(m);
        const float weight = RandomWeighted::ContainsNumber(weightTable, number)
                                 ? RandomWeighted::GetWeight(weightTable, number)
                                 : unlistedWeight;
        total += weight;
        // A number without weight is never picked, not even for a roll of exactly 0.
        if (weight > 0.0f && total >= roll) return number;
    }
    return max;
}

}  // namespace

int RandomWeighted::PickRandom(int min, int max, std::span<const WeightedNumber> weightTable) {
    // Checked before rolling, so a refused request does not move the random sequence.
    if (!CanPick(min, max, weightTable)) return -1;
    return Walk(min, max, weightTable, engine::Random::Value());
}

int RandomWeighted::PickForRoll(int min, int max, std::span<const WeightedNumber> weightTable, float roll) {
    if (!CanPick(min, max, weightTable)) return -1;
    return Walk(min, max, weightTable, roll);
}

bool RandomWeighted::ContainsNumber(std::span<const WeightedNumber> array, int num) {
    for (const WeightedNumber& entry : array) {
        if (entry.number == num) return true;
    }
    return false;
}

float RandomWeighted::GetWeight(std::span<const WeightedNumber> array, int num) {
    for (const WeightedNumber& entry : array) {
        if (entry.number == num) return entry.percentage;
    }
    return 0.0f;
}

}  // namespace ZUtilities
