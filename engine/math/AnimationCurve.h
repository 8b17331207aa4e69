#pragma once

#include <cstddef>
#include <vector>

namespace engine {

// One key of an AnimationCurve: the value at a time and the slopes (value per unit of time) on
// either side of it. An infinite tangent makes the segment it touches a step that holds the
// earlier key's value.
struct Keyframe {
    float time = 0.0f;
    float value = 0.0f;
    float inTangent = 0.0f;   // slope arriving at this key
    float outTangent = 0.0f;  // slope leaving this key

    constexpr Keyframe() = default;
    constexpr Keyframe(float t, float v) : time(t), value(v) {}
    constexpr Keyframe(float t, float v, float in, float out)
        : time(t), value(v), inTangent(in), outTangent(out) {}

    friend constexpr bool operator==(const Keyframe&, const Keyframe&) = default;
};

// A keyframed float function of one float, as designers edit them: cubic Hermite segments between
// keys sorted by time, and the end values held outside the keyed range. No keys evaluate to 0, one
// key to its value everywhere. The default curve is the straight line from (0, 0) to (1, 1).
class AnimationCurve {
public:
    AnimationCurve();
    // Keys in any order; they are sorted by time (keys with equal times keep their order). Keys
    // whose time is not finite are dropped.
    explicit AnimationCurve(std::vector<Keyframe> keys);

    // Straight line from (timeStart, valueStart) to (timeEnd, valueEnd); equal times give one key.
    static AnimationCurve Linear(float timeStart, float valueStart, float timeEnd, float valueEnd);
    // The value held from timeStart to timeEnd.
    static AnimationCurve Constant(float timeStart, float timeEnd, float value);
    // Smooth start and stop (flat tangents) from (timeStart, valueStart) to (timeEnd, valueEnd);
    // equal times give one key.
    static AnimationCurve EaseInOut(float timeStart, float valueStart, float timeEnd, float valueEnd);

    float Evaluate(float time) const;

    // Inserts the key in time order and returns its index, or -1 (and changes nothing) if a key
    // already sits at exactly that time or the time is not finite.
    int AddKey(const Keyframe& key);
    int AddKey(float time, float value);
    const std::vector<Keyframe>& Keys() const { return keys_; }
    std::size_t Length() const { return keys_.size(); }

    friend bool operator==(const AnimationCurve&, const AnimationCurve&) = default;

private:
    std::vector<Keyframe> keys_;
};

}  // namespace engine
