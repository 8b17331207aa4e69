#pragma once

#include "engine/math/MathTypes.h"

namespace engine {

// Rotation helpers on GLM quaternions. Angles are in degrees.
//
// Convention. Object space has forward (0, 0, 1), up (0, 1, 0) and right (1, 0, 0) = up × forward.
// A positive angle about an axis turns by the right-hand rule about that axis, as GLM does: yaw
// about +Y turns forward towards +X (a character facing +X has yaw 90), pitch about +X turns
// forward towards -Y (nose down), roll about +Z turns right towards +Y. Euler angles (x, y, z) are
// pitch, yaw and roll applied in the order Z, then X, then Y, i.e. q = Y(y) · X(x) · Z(z). These
// are the numbers a designer used to the usual editor conventions expects: Euler(0, 90, 0) turns
// forward onto +X and Euler(90, 0, 0) turns it onto -Y.
struct Rotations {
    static Quaternion Identity();

    // The rotation for Euler angles in degrees (see the convention above).
    static Quaternion Euler(const Vector3& degrees);
    static Quaternion Euler(float x, float y, float z);
    // Euler angles of q in degrees, each in [0, 360): x comes out in [0, 90] or [270, 360). At the
    // poles (pitch ±90) roll and yaw are the same turn; the whole of it is put into yaw and z is 0.
    static Vector3 ToEuler(const Quaternion& q);

    // Turn by `degrees` about `axis` (right-hand rule). A zero axis gives the identity.
    static Quaternion AngleAxis(float degrees, const Vector3& axis);
    // The rotation that takes (0, 0, 1) onto forward and keeps (0, 1, 0) as close to `up` as it
    // can. A zero forward gives the identity. When forward is parallel to up (or up is zero) the
    // result is the shortest turn from (0, 0, 1) onto forward.
    static Quaternion LookRotation(const Vector3& forward, const Vector3& up = Vector3(0, 1, 0));
    // The shortest turn taking direction `from` onto direction `to`; identity if either is zero.
    // Opposite directions turn 180 degrees about an axis perpendicular to `from` (about +Y when
    // `from` is horizontal).
    static Quaternion FromToRotation(const Vector3& from, const Vector3& to);

    // Spherical interpolation along the shorter arc; t clamped to [0, 1].
    static Quaternion Slerp(const Quaternion& a, const Quaternion& b, float t);
    static Quaternion SlerpUnclamped(const Quaternion& a, const Quaternion& b, float t);
    // Normalised linear interpolation along the shorter arc: cheaper than Slerp, not constant speed.
    static Quaternion Lerp(const Quaternion& a, const Quaternion& b, float t);
    static Quaternion LerpUnclamped(const Quaternion& a, const Quaternion& b, float t);

    // The angle of the turn from a to b, in [0, 180] degrees.
    static float Angle(const Quaternion& a, const Quaternion& b);
    // Turns from towards to by at most maxDegrees, never past it; a negative value turns away.
    static Quaternion RotateTowards(const Quaternion& from, const Quaternion& to, float maxDegrees);

    static Quaternion Inverse(const Quaternion& q);
    // v turned by q.
    static Vector3 Rotate(const Quaternion& q, const Vector3& v);
};

}  // namespace engine
