#pragma once

#include "engine/math/MathTypes.h"

namespace engine {

// Vector and scalar helpers on top of GLM, with the forgiving behaviour game code expects: a zero
// vector normalises to zero, angles with a zero vector are 0, interpolation factors are clamped
// unless the name says Unclamped. Angles are in degrees. Nothing here returns NaN for finite input.
struct Vectors {
    // Below this length a vector counts as zero (for Normalize, Angle, Slerp).
    static constexpr float kZeroLength = 1e-5f;

    // ---- scalars -------------------------------------------------------------------------------

    static float Clamp(float value, float min, float max);
    static int Clamp(int value, int min, int max);
    static float Clamp01(float value);
    // a + (b - a) * t with t clamped to [0, 1].
    static float Lerp(float a, float b, float t);
    static float LerpUnclamped(float a, float b, float t);
    // Where `value` lies between a and b, clamped to [0, 1]; 0 when a == b.
    static float InverseLerp(float a, float b, float value);
    // Equal within a millionth of the larger magnitude (with a tiny absolute floor), which absorbs
    // the rounding of a few float operations.
    static bool Approximately(float a, float b);
    // Steps from current towards target by at most maxDelta and never past it; a negative maxDelta
    // steps away.
    static float MoveTowards(float current, float target, float maxDelta);
    // t wrapped into [0, length): Repeat(5.5, 2) = 1.5, Repeat(-0.5, 2) = 1.5. A length of 0 or
    // below gives 0.
    static float Repeat(float t, float length);
    // t bounced between 0 and length: 0 → length → 0 every 2·length. A length of 0 or below gives 0.
    static float PingPong(float t, float length);

    // ---- 3D vectors ----------------------------------------------------------------------------

    static Vector3 Lerp(const Vector3& a, const Vector3& b, float t);
    static Vector3 LerpUnclamped(const Vector3& a, const Vector3& b, float t);
    // Moves current in a straight line towards target by at most maxDelta, never overshooting; a
    // negative maxDelta moves away from target.
    static Vector3 MoveTowards(const Vector3& current, const Vector3& target, float maxDelta);
    static float Distance(const Vector3& a, const Vector3& b);
    // Unit vector in the same direction; a vector shorter than kZeroLength, or with a component
    // that is not finite, gives the zero vector.
    static Vector3 Normalize(const Vector3& v);
    static Vector3 Cross(const Vector3& a, const Vector3& b);
    static float Dot(const Vector3& a, const Vector3& b);
    static float Magnitude(const Vector3& v);
    static float SqrMagnitude(const Vector3& v);
    // v shortened to maxLength if longer; a negative maxLength counts as 0.
    static Vector3 ClampMagnitude(const Vector3& v, float maxLength);
    // Unsigned angle between the directions, in [0, 180] degrees; 0 if either is (nearly) zero.
    static float Angle(const Vector3& from, const Vector3& to);
    // Angle from `from` to `to` in [-180, 180] degrees, positive when the turn is counter-clockwise
    // seen from the tip of `axis` (right-hand rule about axis). Opposite or equal directions give
    // +180 or 0.
    static float SignedAngle(const Vector3& from, const Vector3& to, const Vector3& axis);
    // Turns a's direction towards b's along the great arc and interpolates the length linearly;
    // t clamped to [0, 1]. Opposite directions turn about an arbitrary perpendicular axis. If either
    // vector is (nearly) zero there is no arc and the result is the straight-line Lerp.
    static Vector3 Slerp(const Vector3& a, const Vector3& b, float t);
    static Vector3 SlerpUnclamped(const Vector3& a, const Vector3& b, float t);
    // v with its component along planeNormal removed; a zero normal leaves v unchanged.
    static Vector3 ProjectOnPlane(const Vector3& v, const Vector3& planeNormal);
    // Component-wise product.
    static Vector3 Scale(const Vector3& a, const Vector3& b);
    // A unit vector perpendicular to v (v need not be unit); the zero vector for a zero v.
    static Vector3 AnyPerpendicular(const Vector3& v);

    // ---- 2D vectors (screen and UI positions) --------------------------------------------------

    static Vector2 Lerp(const Vector2& a, const Vector2& b, float t);
    static Vector2 LerpUnclamped(const Vector2& a, const Vector2& b, float t);
    static Vector2 MoveTowards(const Vector2& current, const Vector2& target, float maxDelta);
    static float Distance(const Vector2& a, const Vector2& b);
    static Vector2 Normalize(const Vector2& v);
    static float Dot(const Vector2& a, const Vector2& b);
    static float Magnitude(const Vector2& v);
    static float SqrMagnitude(const Vector2& v);
    static Vector2 ClampMagnitude(const Vector2& v, float maxLength);
    static float Angle(const Vector2& from, const Vector2& to);
    // Positive when `to` is counter-clockwise from `from` (x right, y up).
    static float SignedAngle(const Vector2& from, const Vector2& to);
    static Vector2 Scale(const Vector2& a, const Vector2& b);
};

}  // namespace engine
