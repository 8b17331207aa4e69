#pragma once

#include <span>

#include "kit/utilities/helpers/WeightedNumber.h"

namespace ZUtilities {

// Draws an integer from a range where some numbers have fixed probabilities and the rest share
// what is left equally.
class RandomWeighted {
public:
    // A number from [min, max], both included, or -1 after logging an error when max < min or
    // the table's probabilities add up to more than 1 (1.001 is still accepted). Entries outside
    // the range still take their share of the probability.
    static int PickRandom(int min, int max, std::span<const WeightedNumber> weightTable);

    // The draw for a given roll in [0, 1]; PickRandom rolls it with engine::Random. Numbers walk
    // upwards with a running total, and the first one with a weight above 0 whose total reaches
    // the roll is picked; the last number takes whatever is left.
    static int PickForRoll(int min, int max, std::span<const WeightedNumber> weightTable, float roll);

    // Whether some entry has that number.
    static bool ContainsNumber(std::span<const WeightedNumber> array, int num);
    // The probability of the first entry with that number, 0 if none.
    static float GetWeight(std::span<const WeightedNumber> array, int num);
};

}  // namespace ZUtilities
