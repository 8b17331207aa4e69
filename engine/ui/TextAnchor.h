#pragma once

namespace engine {

// Where something sits inside a box: a row (upper, middle, lower) and a column (left, centre,
// right). Text alignment and the child alignment of layout groups use it.
enum class TextAnchor {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight,
};

// 0 left, 0.5 centre, 1 right.
float HorizontalFraction(TextAnchor anchor);
// 0 upper, 0.5 middle, 1 lower: measured from the top, as layouts place children.
float FractionFromTop(TextAnchor anchor);

}  // namespace engine
