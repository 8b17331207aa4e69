#pragma once

#include <cstdint>
#include <string>

namespace autoplay {

// Tells when the bot has got nowhere for too long: progress is any change in what the level
// shows (its signature), or coming at least half a metre nearer to where the bot is walking than
// it has been since it set out there.
class ProgressWatch {
public:
    explicit ProgressWatch(double patience) : patience_(patience) {}

    // One frame: the level's signature, what the bot is doing, metres still to walk (negative:
    // not walking) and the game time.
    void Observe(std::uint64_t signature, const std::string& doing, float remaining, double now);
    // No progress for longer than the patience.
    bool Stuck(double now) const { return now - lastProgress_ > patience_; }
    double SinceProgress(double now) const { return now - lastProgress_; }

private:
    static constexpr float kStride = 0.5f;
    double patience_;
    bool started_ = false;
    std::uint64_t signature_ = 0;
    std::string doing_;
    float nearest_ = 0.0f;
    double lastProgress_ = 0.0;
};

}  // namespace autoplay
