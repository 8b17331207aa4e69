/*
 * Registers the anchor names with reflection and splits an anchor into its column and row
 * fractions by arithmetic on the enum's value.
 */
#include "engine/ui/TextAnchor.h"

#include "engine/reflect/Reflect.h"

namespace engine {

namespace {

const TypeInfo& textAnchorType = ReflectEnum<TextAnchor>("TextAnchor")
                                     .Value("UpperLeft", TextAnchor::UpperLeft)
                                     .Value("UpperCenter", TextAnchor::UpperCenter)
                                     .Value("UpperRight", TextAnchor::UpperRight)
                                     .Value("MiddleLeft", TextAnchor::MiddleLeft)
                                     .Value("MiddleCenter", TextAnchor::MiddleCenter)
                                     .Value("MiddleRight", TextAnchor::MiddleRight)
                                     .Value("LowerLeft", TextAnchor::LowerLeft)
                                     .Value("LowerCenter", TextAnchor::LowerCenter)
                                     .Value("LowerRight", TextAnchor::LowerRight);

}  // namespace

float HorizontalFraction(TextAnchor anchor) {
    // Relies on the enum listing three columns per row: MiddleRight is 5, 5 % 3 = 2, which gives
    // 1. Reordering TextAnchor would break both functions.
    return static_cast<float>(static_cast<int>(anchor) % 3) * 0.5f;
}

// Integer division gives the row: MiddleRight is 5, 5 / 3 = 1, which gives 0.5.
float FractionFromTop(TextAnchor anchor) { return static_cast<float>(static_cast<int>(anchor) / 3) * 0.5f; }

}  // namespace engine
