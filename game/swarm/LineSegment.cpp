#include "game/swarm/LineSegment.h"

#include "engine/core/Transform.h"
#include "engine/math/Vectors.h"
#include "engine/reflect/Reflect.h"

const engine::TypeInfo& LineSegment::typeInfo = engine::Reflect<LineSegment>("LineSegment")
                                                    .Field("StartPoint", &LineSegment::StartPoint)
                                                    .Field("EndPoint", &LineSegment::EndPoint);

bool LineSegment::IsComplete() const { return StartPoint && EndPoint; }

void LineSegment::CalculteLength() {
    Length = IsComplete() ? engine::Vectors::Distance(StartPoint->Position(), EndPoint->Position()) : 0.0f;
}

engine::Vector3 LineSegment::PointAt(int j, int count) const {
    const engine::Transform* start = StartPoint.Get();
    const engine::Transform* end = EndPoint.Get();
    if (start == nullptr) return end != nullptr ? end->Position() : engine::Vector3(0.0f);
    if (end == nullptr || count <= 0) return start->Position();
    // Spread by the fraction of the way, never by a step over the length, so a segment of length
    // 0 needs no division by it.
    const float t = static_cast<float>(j) / static_cast<float>(count);
    return start->Position() + (end->Position() - start->Position()) * t;
}
