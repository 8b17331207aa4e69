#include "app/autoplay/ProgressWatch.h"

#include <gtest/gtest.h>

namespace {

using autoplay::ProgressWatch;

TEST(ProgressWatchTest, NothingChangingForThePatienceIsStuck) {
    ProgressWatch watch(5.0);
    for (double t = 0.0; t <= 5.0; t += 0.5) {
        watch.Observe(7, "waiting", -1.0f, t);
        EXPECT_FALSE(watch.Stuck(t)) << t;
    }
    watch.Observe(7, "waiting", -1.0f, 5.5);
    EXPECT_TRUE(watch.Stuck(5.5));
}

TEST(ProgressWatchTest, ALevelChangeOrComingNearerIsProgress) {
    ProgressWatch watch(2.0);
    watch.Observe(1, "walking to the crumb", 10.0f, 0.0);
    // Nearer by half a metre and more, each time.
    watch.Observe(1, "walking to the crumb", 9.0f, 1.5);
    watch.Observe(1, "walking to the crumb", 8.0f, 3.0);
    EXPECT_FALSE(watch.Stuck(4.5));
    // Back and forth against a wall is not nearer than the best so far.
    for (double t = 3.5; t < 5.5; t += 0.5)
        watch.Observe(1, "walking to the crumb", t < 4.5 ? 8.2f : 7.8f, t);
    EXPECT_TRUE(watch.Stuck(5.5));
    // The level changed (the crumb was lifted).
    watch.Observe(2, "walking to the crumb", 7.8f, 5.5);
    EXPECT_FALSE(watch.Stuck(6.0));
}

TEST(ProgressWatchTest, SwitchingErrandsIsNotProgress) {
    ProgressWatch watch(2.0);
    for (int i = 0; i < 10; ++i) {
        const double t = i * 0.5;
        watch.Observe(1, i % 2 ? "walking to the crumb" : "walking to the seed", 5.0f - i * 0.4f, t);
    }
    EXPECT_TRUE(watch.Stuck(4.5));
}

}  // namespace
