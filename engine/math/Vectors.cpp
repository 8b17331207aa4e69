/*
 * Implements scalar, 3D and 2D helpers as stateless functions over GLM. Moving, normalising and
 * magnitude clamping each share one template for both vector sizes, so a change there affects 2D
 * and 3D alike. Zero or tiny vectors return early, before anything is divided by their length.
 * Slerp builds on the other helpers: it falls back to the straight-line blend for near-zero input
 * and asks AnyPerpendicular for an axis when the directions are opposite.
 */
#include "engine/math/Vectors.h"

#include <glm/geometric.hpp>

#include <algorithm>
#include <cmath>
#include <limits>

namespace engine {

namespace {

constexpr float kRadToDeg = 57.29577951308232f;
// Squared so that the angle functions can compare squared lengths and skip a square root.
constexpr float kZeroSqrLength = Vectors::kZeroLength * Vectors::kZeroLength;

// Clamp that sends NaN to the lower bound instead of passing it through.
float ClampToUnit(float t) { return t > 0.0f ? (t < 1.0f ? t : 1.0f) : 0.0f; }

template <class V>
V MoveTowardsImpl(const V& current, const V& target, float maxDelta) {
    const V toTarget = target - current;
    const float sqrDistance = glm::dot(toTarget, toTarget);
    // Already there: without this return the division below would be 0 / 0. It also means a
    // negative maxDelta has no direction to move away in and stays at target.
    if (sqrDistance == 0.0f) return target;
    // The sign is tested first because squaring would make a negative maxDelta look like a
    // positive reach and snap to target instead of moving away.
    if (maxDelta >= 0.0f && sqrDistance <= maxDelta * maxDelta) return target;
    return current + toTarget / std::sqrt(sqrDistance) * maxDelta;
}

template <class V>
V NormalizeImpl(const V& v) {
    // Divide by the largest component first: the squared length of a huge vector would overflow
    // to infinity and normalise it to zero.
    float largest = 0.0f;
    // For (3e30, 4e30, 0) largest is 4e30, scaled is (0.75, 1, 0) with length 1.25, and the result
    // is (0.6, 0.8, 0). std::max skips a NaN component here, since comparing with it is false.
    for (int i = 0; i < V::length(); ++i) largest = std::max(largest, std::fabs(v[i]));
    if (!std::isfinite(largest) || !(largest > 0.0f)) return V(0.0f);
    const V scaled = v / largest;
    const float scaledLength = glm::length(scaled);
    // largest * scaledLength is the original length. The negated test also catches a NaN
    // component, which makes scaledLength NaN.
    if (!(largest * scaledLength > Vectors::kZeroLength)) return V(0.0f);
    return scaled / scaledLength;
}

template <class V>
V ClampMagnitudeImpl(const V& v, float maxLength) {
    const float limit = std::max(maxLength, 0.0f);
    const float sqrLength = glm::dot(v, v);
    // Also returns a zero vector when the limit is 0, so the division below has a nonzero length.
    // With limit 5, (6, 8) has squared length 100 > 25 and is scaled by 5 / 10 to (3, 4).
    if (sqrLength <= limit * limit) return v;
    return v * (limit / std::sqrt(sqrLength));
}

}  // namespace

// ---- scalars -----------------------------------------------------------------------------------

float Vectors::Clamp(float value, float min, float max) {
    // NaN fails both comparisons and is returned unchanged, unlike in ClampToUnit, which the
    // vector interpolations use.
    if (value < min) return min;
    if (value > max) return max;
    return value;
}

int Vectors::Clamp(int value, int min, int max) {
    if (value < min) return min;
    if (value > max) return max;
    return value;
}

float Vectors::Clamp01(float value) { return Clamp(value, 0.0f, 1.0f); }

float Vectors::Lerp(float a, float b, float t) { return a + (b - a) * Clamp01(t); }

float Vectors::LerpUnclamped(float a, float b, float t) { return a + (b - a) * t; }

float Vectors::InverseLerp(float a, float b, float value) {
    if (a == b) return 0.0f;
    // Works for a > b too, as both differences change sign: a = 10, b = 0, value = 2.5 gives -7.5
    // / -10 = 0.75.
    return Clamp01((value - a) / (b - a));
}

bool Vectors::Approximately(float a, float b) {
    const float scale = std::max(std::fabs(a), std::fabs(b));
    // The floor keeps the tolerance above zero when both values are 0; the strict comparison below
    // would otherwise call them different.
    const float tolerance = std::max(1e-6f * scale, std::numeric_limits<float>::denorm_min() * 8.0f);
    return std::fabs(b - a) < tolerance;
}

float Vectors::MoveTowards(float current, float target, float maxDelta) {
    const float difference = target - current;
    // A negative maxDelta never passes this test, so the step below runs away from target: from 2
    // towards 5 with -1 gives 1.
    if (std::fabs(difference) <= maxDelta) return target;
    return current + (difference < 0.0f ? -maxDelta : maxDelta);
}

float Vectors::Repeat(float t, float length) {
    if (!(length > 0.0f)) return 0.0f;
    // floor rounds towards minus infinity, which brings negative t into the same cycle as positive
    // t.
    const float wrapped = t - std::floor(t / length) * length;
    // Rounding can land exactly on length (e.g. a tiny negative t); that is the start of a cycle.
    if (wrapped >= length) return 0.0f;
    return Clamp(wrapped, 0.0f, length);
}

float Vectors::PingPong(float t, float length) {
    if (!(length > 0.0f)) return 0.0f;
    // One period is twice the length, folded at its middle: with length 2, t = 3 stays 3 in [0, 4)
    // and gives 2 - |3 - 2| = 1.
    const float wrapped = Repeat(t, length * 2.0f);
    return length - std::fabs(wrapped - length);
}

// ---- 3D vectors --------------------------------------------------------------------------------

Vector3 Vectors::Lerp(const Vector3& a, const Vector3& b, float t) { return a + (b - a) * ClampToUnit(t); }

Vector3 Vectors::LerpUnclamped(const Vector3& a, const Vector3& b, float t) { return a + (b - a) * t; }

Vector3 Vectors::MoveTowards(const Vector3& current, const Vector3& target, float maxDelta) {
    return MoveTowardsImpl(current, target, maxDelta);
}

float Vectors::Distance(const Vector3& a, const Vector3& b) { return glm::length(b - a); }

Vector3 Vectors::Normalize(const Vector3& v) { return NormalizeImpl(v); }

Vector3 Vectors::Cross(const Vector3& a, const Vector3& b) { return glm::cross(a, b); }

float Vectors::Dot(const Vector3& a, const Vector3& b) { return glm::dot(a, b); }

float Vectors::Magnitude(const Vector3& v) { return glm::length(v); }

float Vectors::SqrMagnitude(const Vector3& v) { return glm::dot(v, v); }

Vector3 Vectors::ClampMagnitude(const Vector3& v, float maxLength) {
    return ClampMagnitudeImpl(v, maxLength);
}

float Vectors::Angle(const Vector3& from, const Vector3& to) {
    // The inputs need not be unit vectors: cross and dot both grow with the product of the
    // lengths, which cancels in atan2.
    if (SqrMagnitude(from) < kZeroSqrLength || SqrMagnitude(to) < kZeroSqrLength) return 0.0f;
    // atan2 of |cross| and dot stays accurate near 0 and 180 degrees, where acos of a dot does not.
    return std::atan2(glm::length(glm::cross(from, to)), glm::dot(from, to)) * kRadToDeg;
}

float Vectors::SignedAngle(const Vector3& from, const Vector3& to, const Vector3& axis) {
    const float angle = Angle(from, to);
    // The axis only picks the sign. From +X to +Y the cross product is +Z, so axis +Z gives 90 and
    // -Z gives -90; a dot of exactly 0 keeps the angle positive.
    return glm::dot(axis, glm::cross(from, to)) < 0.0f ? -angle : angle;
}

Vector3 Vectors::Slerp(const Vector3& a, const Vector3& b, float t) {
    return SlerpUnclamped(a, b, ClampToUnit(t));
}

Vector3 Vectors::SlerpUnclamped(const Vector3& a, const Vector3& b, float t) {
    const float lengthA = glm::length(a);
    const float lengthB = glm::length(b);
    if (!(lengthA > kZeroLength) || !(lengthB > kZeroLength)) return LerpUnclamped(a, b, t);

    const Vector3 dirA = a / lengthA;
    const Vector3 dirB = b / lengthB;
    const Vector3 cross = glm::cross(dirA, dirB);
    const float angle = std::atan2(glm::length(cross), glm::dot(dirA, dirB));
    // Direction and length are blended separately: halfway from (2, 0, 0) to (0, 4, 0) the length
    // is 3 and the turn 45 degrees, giving about (2.12, 2.12, 0).
    const float length = lengthA + (lengthB - lengthA) * t;
    // Nearly equal directions have no usable turn axis, so only the length changes.
    if (angle < 1e-6f) return dirA * length;

    // The axis of the turn, perpendicular to dirA; for opposite directions any perpendicular will do.
    Vector3 axis = glm::length(cross) > 1e-6f ? glm::normalize(cross) : AnyPerpendicular(dirA);
    const float turned = angle * t;
    // Rotates dirA about axis; the term along the axis is left out because axis is perpendicular
    // to dirA.
    const Vector3 direction = dirA * std::cos(turned) + glm::cross(axis, dirA) * std::sin(turned);
    return direction * length;
}

Vector3 Vectors::ProjectOnPlane(const Vector3& v, const Vector3& planeNormal) {
    const float sqrLength = glm::dot(planeNormal, planeNormal);
    if (sqrLength < std::numeric_limits<float>::epsilon()) return v;
    // Dividing by the squared length lets the normal have other than unit length: v = (3, 4, 0)
    // with normal (0, 2, 0) subtracts the normal times 8 / 4, leaving (3, 0, 0).
    return v - planeNormal * (glm::dot(v, planeNormal) / sqrLength);
}

Vector3 Vectors::Scale(const Vector3& a, const Vector3& b) { return a * b; }

Vector3 Vectors::AnyPerpendicular(const Vector3& v) {
    const Vector3 unit = Normalize(v);
    if (unit == Vector3(0.0f)) return unit;
    // Cross with the world axis least aligned with v, so the result is never degenerate.
    const Vector3 other = std::fabs(unit.x) < 0.9f ? Vector3(1, 0, 0) : Vector3(0, 1, 0);
    // With |unit.x| below 0.9 the cross product is longer than about 0.43, and in the other case
    // at least about 0.9, so normalising it is well conditioned.
    return glm::normalize(glm::cross(unit, other));
}

// ---- 2D vectors --------------------------------------------------------------------------------

Vector2 Vectors::Lerp(const Vector2& a, const Vector2& b, float t) { return a + (b - a) * ClampToUnit(t); }

Vector2 Vectors::LerpUnclamped(const Vector2& a, const Vector2& b, float t) { return a + (b - a) * t; }

Vector2 Vectors::MoveTowards(const Vector2& current, const Vector2& target, float maxDelta) {
    return MoveTowardsImpl(current, target, maxDelta);
}

float Vectors::Distance(const Vector2& a, const Vector2& b) { return glm::length(b - a); }

Vector2 Vectors::Normalize(const Vector2& v) { return NormalizeImpl(v); }

float Vectors::Dot(const Vector2& a, const Vector2& b) { return glm::dot(a, b); }

float Vectors::Magnitude(const Vector2& v) { return glm::length(v); }

float Vectors::SqrMagnitude(const Vector2& v) { return glm::dot(v, v); }

Vector2 Vectors::ClampMagnitude(const Vector2& v, float maxLength) {
    return ClampMagnitudeImpl(v, maxLength);
}

float Vectors::Angle(const Vector2& from, const Vector2& to) { return std::fabs(SignedAngle(from, to)); }

// The 2D cross product is the z of the 3D one, so its sign gives the turn: (1, 0) to (0, 1) yields
// 1 and +90 degrees.
float Vectors::SignedAngle(const Vector2& from, const Vector2& to) {
    if (SqrMagnitude(from) < kZeroSqrLength || SqrMagnitude(to) < kZeroSqrLength) return 0.0f;
    const float cross = from.x * to.y - from.y * to.x;
    // A cross of -0 (opposite directions) would give -180; opposite is reported as +180.
    return std::atan2(cross == 0.0f ? 0.0f : cross, glm::dot(from, to)) * kRadToDeg;
}

Vector2 Vectors::Scale(const Vector2& a, const Vector2& b) { return a * b; }

}  // namespace engine
