/*
 * Writes scripted touch input as JSON text. `time_` is the script's clock: Event stamps each entry
 * with it, and Walk and TapAfter move it forward between entries, so calls must be made in playing
 * order. Text wraps the entries gathered so far and can be called at any point.
 */
#include "tests/app/StickScript.h"

#include <cmath>
#include <sstream>

namespace apptest {

namespace {

// In normalized units the reach is 150 / 540 = 0.278 across and 150 / 960 = 0.156 up, equal
// distances in pixels.
constexpr double kPressU = 0.5, kPressV = 0.3, kReachPixels = 150.0;
constexpr double kWidth = 540.0, kHeight = 960.0;

std::string At(double u, double v) {
    return "\"atNormalized\": [" + std::to_string(u) + ", " + std::to_string(v) + "]";
}

}  // namespace

void StickScript::Event(const std::string& body) {
    std::ostringstream out;
    out << (events_.empty() ? "" : ",") << "\n  {\"time\": " << time_ << ", " << body << "}";
    events_ += out.str();
}

void StickScript::Walk(const std::vector<Leg>& walk) {
    bool held = false;
    for (const Leg& leg : walk) {
        const bool stand = leg.x == 0.0f && leg.z == 0.0f;
        // Standing with the stick already up writes no event, but its seconds still pass below.
        if (stand && held) {
            Event(R"("action": "release")");
            held = false;
        } else if (!stand) {
            if (!held) {
                Event("\"action\": \"press\", " + At(kPressU, kPressV));
                time_ += 0.05;
                held = true;
            }
            // Only the leg's direction counts: (0, 2) moves to v = 0.3 + 0.156, just as (0, 1)
            // does. Standing legs never get here, so the length is not zero.
            const double length = std::hypot(leg.x, leg.z);
            Event("\"action\": \"move\", " + At(kPressU + leg.x / length * kReachPixels / kWidth,
                                                kPressV + leg.z / length * kReachPixels / kHeight));
        }
        time_ += leg.seconds;
    }
    // A walk that ends on a moving leg still lets go.
    if (held) Event(R"("action": "release")");
}

void StickScript::TapAfter(double seconds, double u, double v) {
    time_ += seconds;
    Event("\"action\": \"press\", " + At(u, v));
    time_ += 0.1;
    Event(R"("action": "release")");
}

std::string StickScript::Text() const { return "{\"events\": [" + events_ + "\n]}\n"; }

std::string StickScriptFor(const std::vector<Leg>& walk) {
    StickScript script;
    script.Walk(walk);
    return script.Text();
}

double WalkSeconds(const std::vector<Leg>& walk) {
    double total = kWalkStartsAt + 0.05;
    for (const Leg& leg : walk) total += leg.seconds;
    return total;
}

}  // namespace apptest
