#pragma once

#include <string>
#include <vector>

namespace apptest {

// One stretch of a walk: the stick held towards world (x, z) for `seconds`; (0, 0) lets go.
struct Leg {
    float x;
    float z;
    double seconds;
};

// The splash and the loading screen take the first seconds of a launch; the level is open by then.
inline constexpr double kWalkStartsAt = 5.5;

// A scripted-input file that plays with the on-screen stick, written in time order from
// kWalkStartsAt: the finger goes down at (0.5, 0.3) of a 540 x 960 screen and moves 150 pixels
// from there, far enough for the stick to be pushed all the way in any direction.
class StickScript {
public:
    // Presses, steers and lets go of the stick along `walk`. Time moves on by each leg's seconds
    // and by 0.05 s after each press.
    void Walk(const std::vector<Leg>& walk);
    // Waits `seconds`, then taps at normalized (u, v) of the screen, held for 0.1 s.
    void TapAfter(double seconds, double u, double v);
    // The file's text.
    std::string Text() const;

private:
    void Event(const std::string& body);

    std::string events_;
    double time_ = kWalkStartsAt;
};

// The walk as a scripted-input file's text.
std::string StickScriptFor(const std::vector<Leg>& walk);

// Game time from the launch until the walk's legs are done (counting the first press's 0.05 s).
double WalkSeconds(const std::vector<Leg>& walk);

}  // namespace apptest
