#pragma once

#include "engine/core/Ref.h"
#include "engine/math/MathTypes.h"
#include "engine/reflect/TypeInfo.h"

namespace engine {
class Transform;
}  // namespace engine

// One line of a positioner's arrangement, between two scene points. Its share of the swarm is its
// share of the arrangement's total length.
class LineSegment {
public:
    static const engine::TypeInfo& typeInfo;

    // --- settings ---
    engine::Ref<engine::Transform> StartPoint;
    engine::Ref<engine::Transform> EndPoint;

    // --- computed by the positioner ---

    // Metres between the two points; 0 while either is missing.
    float Length = 0.0f;
    // Length over the sum of its positioner's segment lengths.
    float PercentageOfTotalLine = 0.0f;

    // Length = distance from StartPoint to EndPoint, where they stand now.
    void CalculteLength();

    // Both points are set.
    bool IsComplete() const;
    // Point j of `count` points spread evenly from the start towards the end, which itself is never
    // reached: start + (end − start) × j / count, with the points where they stand now. A segment of
    // length 0 puts every point on its start.
    engine::Vector3 PointAt(int j, int count) const;
};
