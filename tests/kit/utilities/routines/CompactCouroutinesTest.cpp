/*
 * Checks the exact frame in which a compact coroutine calls its start, progress and end callbacks,
 * and that Yielders hands out one wait object per number of seconds. The fixture swaps the runtime
 * for one with quarter-second frames. Run starts a routine on the player, its callbacks write
 * "frame:event" entries into the journal, and the coroutine tests compare the whole journal after
 * stepping some frames.
 */
#include "tests/support/RuntimeTest.h"

#include "engine/core/Time.h"
#include "kit/utilities/routines/CompactCouroutines.h"
#include "kit/utilities/routines/Yielders.h"

using ZUtilities::CompactCouroutines;
using ZUtilities::Yielders;

namespace {

// Quarter-second frames keep every game time exact in binary.
class CompactCouroutinesTest : public testsupport::RuntimeTest {
protected:
    std::vector<std::string> journal;
    engine::Component* player = nullptr;

    void SetUp() override {
        // The old runtime has to go before the next is made, as only one may be alive. The player
        // belongs to the runtime, so it is made afresh too.
        runtime = nullptr;
        engine::RuntimeSettings settings;
        settings.frameSeconds = 0.25;
        runtime = std::make_unique<engine::Runtime>(settings);
        player = Make("player")->AddComponent<CompactCouroutines>();
    }
    void Note(const std::string& what) {
        journal.push_back(std::to_string(engine::Time::FrameCount()) + ":" + what);
    }
    engine::RoutineHandle Run(float startAfter, float duration, bool withExecute = true) {
        CompactCouroutines::Execution execute;
        // Progress is cut to four characters, not rounded: 0.4167 is noted as "0.41". Without
        // withExecute the callback stays empty.
        if (withExecute) execute = [this](float t) { Note("t=" + std::to_string(t).substr(0, 4)); };
        return CompactCouroutines::StartCompactCoroutine(
            *player, startAfter, duration, execute, [this] { Note("start"); }, [this] { Note("end"); });
    }
};

using Journal = std::vector<std::string>;

TEST_F(CompactCouroutinesTest, ProgressRunsFromZeroToExactlyOne) {
    Run(0.0f, 1.0f);
    runtime->StepFrames(6);
    // Frame 4 lands exactly on the end: no t < 1 call there, just the final 1 and onEnd.
    EXPECT_EQ(journal,
              (Journal{"0:start", "0:t=0.00", "1:t=0.25", "2:t=0.50", "3:t=0.75", "4:t=1.00", "4:end"}));
}

TEST_F(CompactCouroutinesTest, EdgeCases) {
    struct Case {
        const char* name;
        float startAfter, duration;
        bool withExecute;
        Journal expected;
    };
    // In the last case 0.25 / 0.6 gives 0.41 and 0.5 / 0.6 gives 0.83; at frame 3 the time, 0.75,
    // is past 0.6, so progress is held to 1.
    const Case cases[] = {
        {"zero duration finishes in the starting frame", 0.0f, 0.0f, true, {"0:start", "0:t=1.00", "0:end"}},
        {"a tiny delay counts as none", 0.0005f, 0.0f, true, {"0:start", "0:t=1.00", "0:end"}},
        {"delay then zero duration", 0.5f, 0.0f, true, {"2:start", "2:t=1.00", "2:end"}},
        {"no progress callback just waits", 0.0f, 0.5f, false, {"0:start", "2:end"}},
        {"overshooting frames still end on 1",
         0.0f,
         0.6f,
         true,
         {"0:start", "0:t=0.00", "1:t=0.41", "2:t=0.83", "3:t=1.00", "3:end"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Called again for each case so that the frame count starts from 0, which the expected
        // entries rely on.
        SetUp();
        journal.clear();
        Run(c.startAfter, c.duration, c.withExecute);
        runtime->StepFrames(6);
        EXPECT_EQ(journal, c.expected);
    }
}

TEST_F(CompactCouroutinesTest, StoppingThePlayerEndsItWithoutOnEnd) {
    Run(0.0f, 1.0f);
    runtime->Step();
    player->GetGameObject()->SetActive(false);
    runtime->StepFrames(6);
    EXPECT_EQ(journal, (Journal{"0:start", "0:t=0.00", "1:t=0.25"}));
}

TEST_F(CompactCouroutinesTest, ProgressFollowsTheTimeScale) {
    // Frames still pass at scale 0 but game time does not, so progress repeats 0.00 and the end
    // never comes.
    engine::Time::SetTimeScale(0.0f);
    Run(0.0f, 0.5f);
    runtime->StepFrames(3);
    EXPECT_EQ(journal, (Journal{"0:start", "0:t=0.00", "1:t=0.00", "2:t=0.00", "3:t=0.00"}));
}

TEST(YieldersTest, SameSecondsSameObject) {
    EXPECT_EQ(&Yielders::GetWaitForSeconds(1.25f), &Yielders::GetWaitForSeconds(1.25f));
    // Two floats this close are still different keys: the seconds are not rounded before the
    // lookup.
    EXPECT_NE(&Yielders::GetWaitForSeconds(0.2f), &Yielders::GetWaitForSeconds(0.2000001f));
    EXPECT_EQ(Yielders::GetWaitForSeconds(0.75f).seconds, 0.75f);
}

}  // namespace
