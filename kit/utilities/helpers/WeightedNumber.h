#pragma once

namespace ZUtilities {

// One entry of a weight table: a number and the probability of drawing it.
struct WeightedNumber {
    WeightedNumber() = default;
    WeightedNumber(int value, float probability) : number(value), percentage(probability) {}

    int number = 0;
    // Probability from 0 to 1.
    float percentage = 0.0f;
};

}  // namespace ZUtilities
