// Saves of the browser's file system: one at a time, with the requests made meanwhile folded into one.
#include "engine/platform/web/CoalescedSync.h"

#include <gtest/gtest.h>

namespace {

using engine::CoalescedSync;

TEST(CoalescedSyncTest, RequestsDuringASaveFoldIntoOneMore) {
    int begun = 0;
    CoalescedSync sync([&] { ++begun; });
    sync.Request();
    EXPECT_EQ(begun, 1);
    EXPECT_TRUE(sync.Running());
    // Twenty more requests only mark one save as queued, so the twenty-one made here cost two
    // saves in all.
    for (int i = 0; i < 20; ++i) sync.Request();
    EXPECT_EQ(begun, 1) << "never two at once";
    EXPECT_TRUE(sync.Queued());

    sync.Finished(true);
    EXPECT_EQ(begun, 2) << "the writes made meanwhile get a save of their own";
    EXPECT_FALSE(sync.Queued());
    sync.Finished(true);
    EXPECT_EQ(begun, 2);
    EXPECT_FALSE(sync.Running());

    sync.Finished(true);  // a stray end changes nothing
    sync.Request();
    EXPECT_EQ(begun, 3);
    EXPECT_EQ(sync.Started(), 3);
}

TEST(CoalescedSyncTest, FailedSaveIsCountedAndTheQueuedOneStillRuns) {
    int begun = 0;
    CoalescedSync sync([&] { ++begun; });
    sync.Request();
    sync.Request();
    // The request queued on the line before starts as soon as the failing save ends, so begun goes
    // from 1 to 2.
    sync.Finished(false);
    EXPECT_EQ(sync.Failed(), 1);
    EXPECT_EQ(begun, 2);
    EXPECT_TRUE(sync.Running());
}

TEST(CoalescedSyncTest, FailedSaveIsTriedTwiceMoreThenWaitsForTheNextRequest) {
    int begun = 0;
    CoalescedSync sync([&] { ++begun; });
    sync.Request();
    // The first start and its two retries make three; the third failure starts nothing and leaves
    // the object idle.
    for (int attempt = 0; attempt < 3; ++attempt) sync.Finished(false);
    EXPECT_EQ(begun, 3);
    EXPECT_FALSE(sync.Running());
    EXPECT_EQ(sync.Failed(), 3);

    // A new change gets its own tries, and a save that works ends the retrying.
    sync.Request();
    // The failure starts the one retry that then succeeds: 3 earlier starts, this request's and
    // its retry make 5.
    sync.Finished(false);
    sync.Finished(true);
    EXPECT_EQ(begun, 5);
    EXPECT_FALSE(sync.Running());
}

TEST(CoalescedSyncTest, SaveThatFailsInsideItsStartStopsAfterItsRetries) {
    // The callback needs the object it is being passed to, so it goes through a pointer that must
    // be set before the first Request.
    CoalescedSync* self = nullptr;
    int begun = 0;
    CoalescedSync sync([&] {
        ++begun;
        self->Finished(false);
    });
    self = &sync;
    sync.Request();
    // Finished runs here while the start is still on the stack, and the retry limit has to hold
    // there too, or the calls would nest without end.
    EXPECT_EQ(begun, 3);
    EXPECT_FALSE(sync.Running());
}

TEST(CoalescedSyncTest, SaveThatEndsInsideItsStartLeavesNothingRunning) {
    CoalescedSync* self = nullptr;
    int begun = 0;
    CoalescedSync sync([&] {
        ++begun;
        self->Finished(true);
    });
    self = &sync;
    sync.Request();
    sync.Request();
    EXPECT_EQ(begun, 2);
    EXPECT_FALSE(sync.Running());
    EXPECT_FALSE(sync.Queued());
}

}  // namespace
