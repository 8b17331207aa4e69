#include "engine/platform/FramePacer.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using engine::FramePacer;
using namespace std::chrono_literals;

// A clock that only moves when told to, or when the pacer sleeps.
struct FakeTime {
    FramePacer::Clock::time_point now{};
    std::vector<FramePacer::Clock::duration> sleeps;

    FramePacer Pacer(int rate) {
        return FramePacer(
            rate, [this] { return now; },
            [this](FramePacer::Clock::time_point until) {
                sleeps.push_back(until - now);
                now = until;
            });
    }
};

TEST(FramePacerTest, FramesFasterThanTheRateWaitForTheirTurn) {
    FakeTime time;
    FramePacer pacer = time.Pacer(50);  // 20 ms a frame
    pacer.Wait();
    EXPECT_TRUE(time.sleeps.empty()) << "the first frame goes at once";
    for (int i = 0; i < 3; ++i) {
        time.now += 5ms;  // the frame's own work
        pacer.Wait();
    }
    EXPECT_EQ(time.sleeps, (std::vector<FramePacer::Clock::duration>{15ms, 15ms, 15ms}));
}

TEST(FramePacerTest, ALateFrameStartsTheScheduleAgainWithoutABurst) {
    FakeTime time;
    FramePacer pacer = time.Pacer(50);
    pacer.Wait();
    time.now += 25ms;  // a little late: still on the schedule, no wait
    pacer.Wait();
    EXPECT_TRUE(time.sleeps.empty());
    time.now += 200ms;  // a stall: ten frames behind
    pacer.Wait();
    time.now += 5ms;
    pacer.Wait();
    EXPECT_EQ(time.sleeps, (std::vector<FramePacer::Clock::duration>{15ms}))
        << "one frame's wait, not ten frames at once";
}

TEST(FramePacerTest, AnUnknownRateIsSixtyAFrameSecond) {
    EXPECT_EQ(FramePacer(0).Rate(), 60);
    EXPECT_EQ(FramePacer(-5).Rate(), 60);
    EXPECT_EQ(FramePacer(144).Rate(), 144);
}

}  // namespace
