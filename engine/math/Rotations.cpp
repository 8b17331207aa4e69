#include "engine/math/Rotations.h"

#include "engine/math/Vectors.h"

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

constexpr float kDegToRad = 0.017453292519943295f;
constexpr double kRadToDegD = 57.29577951308232;
const Vector3 kForward(0, 0, 1);
const Vector3 kUp(0, 1, 0);
const Vector3 kRight(1, 0, 0);

// Degrees in [0, 360), the range ToEuler reports. Rounding leaves a true 0 as a hair below 0,
// which would read as 359.9999; anything that close to a full turn is reported as 0.
float WrapDegrees(double degrees) {
    double wrapped = std::fmod(degrees, 360.0);
    if (wrapped < 0.0) wrapped += 360.0;
    if (wrapped > 360.0 - 5e-4) return 0.0f;
    return static_cast<float>(wrapped);
}

}  // namespace

Quaternion Rotations::Identity() { return Quaternion(1.0f, 0.0f, 0.0f, 0.0f); }

Quaternion Rotations::Euler(const Vector3& degrees) { return Euler(degrees.x, degrees.y, degrees.z); }

Quaternion Rotations::Euler(float x, float y, float z) {
    const Quaternion yaw = glm::angleAxis(y * kDegToRad, kUp);
    const Quaternion pitch = glm::angleAxis(x * kDegToRad, kRight);
    const Quaternion roll = glm::angleAxis(z * kDegToRad, kForward);
    return yaw * pitch * roll;
}

Vector3 Rotations::ToEuler(const Quaternion& rotation) {
    // Work in double on the rotation matrix of R = Y(y) · X(x) · Z(z), whose middle row is
    // (cos x · sin z, cos x · cos z, -sin x): the decomposition is then exact for the given floats.
    const Quaternion q = glm::normalize(rotation);
    const double w = q.w, x = q.x, y = q.y, z = q.z;
    const double m00 = 1.0 - 2.0 * (y * y + z * z);
    const double m02 = 2.0 * (x * z + w * y);
    const double m10 = 2.0 * (x * y + w * z);
    const double m11 = 1.0 - 2.0 * (x * x + z * z);
    const double m12 = 2.0 * (y * z - w * x);
    const double m20 = 2.0 * (x * z - w * y);
    const double m22 = 1.0 - 2.0 * (x * x + y * y);

    const double cosPitch = std::sqrt(m10 * m10 + m11 * m11);
    const double pitch = std::atan2(-m12, cosPitch);
    double yaw = 0.0;
    double roll = 0.0;
    if (cosPitch > 1e-6) {
        yaw = std::atan2(m02, m22);
        roll = std::atan2(m10, m11);
    } else {
        // Looking straight up or down: yaw and roll turn about the same axis; keep it all in yaw.
        yaw = std::atan2(-m20, m00);
    }
    return Vector3(WrapDegrees(pitch * kRadToDegD), WrapDegrees(yaw * kRadToDegD),
                   WrapDegrees(roll * kRadToDegD));
}

Quaternion Rotations::AngleAxis(float degrees, const Vector3& axis) {
    const Vector3 unit = Vectors::Normalize(axis);
    if (unit == Vector3(0.0f)) return Identity();
    return glm::angleAxis(degrees * kDegToRad, unit);
}

Quaternion Rotations::LookRotation(const Vector3& forward, const Vector3& up) {
    const Vector3 f = Vectors::Normalize(forward);
    if (f == Vector3(0.0f)) return Identity();
    const Vector3 side = glm::cross(up, f);
    if (!(glm::length(side) > 1e-6f)) return FromToRotation(kForward, f);
    const Vector3 r = glm::normalize(side);
    const Vector3 u = glm::cross(f, r);
    // Columns are where the object's right, up and forward end up.
    return glm::normalize(glm::quat_cast(glm::mat3(r, u, f)));
}

Quaternion Rotations::FromToRotation(const Vector3& from, const Vector3& to) {
    const Vector3 a = Vectors::Normalize(from);
    const Vector3 b = Vectors::Normalize(to);
    if (a == Vector3(0.0f) || b == Vector3(0.0f)) return Identity();
    const float cosine = glm::dot(a, b);
    if (cosine < -1.0f + 1e-6f) {
        // Opposite: half a turn about the part of +Y perpendicular to a, so a horizontal turn
        // stays horizontal; straight up or down turns about +X instead.
        const Vector3 upAcross = kUp - a * glm::dot(kUp, a);
        const Vector3 axis = glm::length(upAcross) > 1e-3f ? glm::normalize(upAcross) : kRight;
        return glm::angleAxis(glm::pi<float>(), axis);
    }
    const Vector3 c = glm::cross(a, b);
    return glm::normalize(Quaternion(1.0f + cosine, c.x, c.y, c.z));
}

Quaternion Rotations::Slerp(const Quaternion& a, const Quaternion& b, float t) {
    return SlerpUnclamped(a, b, Vectors::Clamp01(t));
}

Quaternion Rotations::SlerpUnclamped(const Quaternion& a, const Quaternion& b, float t) {
    Quaternion end = b;
    float cosine = glm::dot(a, b);
    // q and -q are the same rotation; pick the one that makes the arc the short way round.
    if (cosine < 0.0f) {
        end = -b;
        cosine = -cosine;
    }
    if (cosine > 1.0f - 1e-6f) return glm::normalize(a + (end - a) * t);
    const float angle = std::acos(std::min(cosine, 1.0f));
    const float sine = std::sin(angle);
    const Quaternion result = (a * std::sin((1.0f - t) * angle) + end * std::sin(t * angle)) / sine;
    return glm::normalize(result);
}

Quaternion Rotations::Lerp(const Quaternion& a, const Quaternion& b, float t) {
    return LerpUnclamped(a, b, Vectors::Clamp01(t));
}

Quaternion Rotations::LerpUnclamped(const Quaternion& a, const Quaternion& b, float t) {
    const Quaternion end = glm::dot(a, b) < 0.0f ? -b : b;
    const Quaternion result = a + (end - a) * t;
    if (glm::dot(result, result) < 1e-12f) return Identity();
    return glm::normalize(result);
}

float Rotations::Angle(const Quaternion& a, const Quaternion& b) {
    const Quaternion difference = glm::conjugate(glm::normalize(a)) * glm::normalize(b);
    const float vectorLength = glm::length(Vector3(difference.x, difference.y, difference.z));
    // atan2 keeps small angles accurate; |w| folds the double cover into [0, 180].
    const float degrees = 2.0f * std::atan2(vectorLength, std::fabs(difference.w)) / kDegToRad;
    return std::min(degrees, 180.0f);
}

Quaternion Rotations::RotateTowards(const Quaternion& from, const Quaternion& to, float maxDegrees) {
    const float angle = Angle(from, to);
    if (angle == 0.0f || maxDegrees >= angle) return to;
    return SlerpUnclamped(from, to, maxDegrees / angle);
}

Quaternion Rotations::Inverse(const Quaternion& q) { return glm::inverse(q); }

Vector3 Rotations::Rotate(const Quaternion& q, const Vector3& v) { return q * v; }

}  // namespace engine
