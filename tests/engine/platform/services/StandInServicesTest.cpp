#include "engine/platform/services/AttributionConfig.h"
#include "engine/platform/services/ServiceEventLog.h"
#include "engine/platform/services/StandInSocialNetwork.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using Outcome = engine::ServiceSettings::SocialOutcome;

// Answering and being initialised are separate columns because a failed initialisation still calls
// back, but leaves the network uninitialised.
struct SocialCase {
    const char* name;
    Outcome outcome;
    double delay;
    // After 0.1 s, and after 0.5 s.
    bool answeredEarly, answeredLate;
    bool initialized;
};

TEST(StandInSocialNetworkTest, InitialisationFinishesAfterItsDelayAsSet) {
    const SocialCase cases[] = {
        {"succeeds after 0.3 s", Outcome::Succeeds, 0.3, false, true, true},
        {"fails after 0.3 s", Outcome::Fails, 0.3, false, true, false},
        {"answers at once", Outcome::Succeeds, 0.0, true, true, true},
        {"never answers", Outcome::NeverAnswers, 0.3, false, false, false},
    };
    for (const SocialCase& c : cases) {
        SCOPED_TRACE(c.name);
        engine::ServiceEventLog log;
        engine::StandInSocialNetwork social(log, c.delay, c.outcome);
        int answers = 0;
        social.Init([&] { ++answers; });
        social.Advance(0.1);
        EXPECT_EQ(answers, c.answeredEarly ? 1 : 0);
        // Brings the total to 0.5 s, past the 0.3 s delay; the 0.1 s before fell short of it.
        social.Advance(0.4);
        EXPECT_EQ(answers, c.answeredLate ? 1 : 0);
        // A long stretch more shows that the callback is not repeated and that the silent case
        // stays silent.
        social.Advance(10.0);
        EXPECT_EQ(answers, c.answeredLate ? 1 : 0) << "answered once";
        EXPECT_EQ(social.IsInitialized(), c.initialized);
    }
}

TEST(StandInSocialNetworkTest, EveryCallerOfAnInitialisationUnderWayHearsOnce) {
    engine::ServiceEventLog log;
    engine::StandInSocialNetwork social(log, 0.2, Outcome::Succeeds);
    int first = 0, second = 0, later = 0;
    social.Init([&] { ++first; });
    // A second call while the first is pending joins it: both callbacks are kept, and neither
    // replaces the other.
    social.Init([&] { ++second; });
    social.Advance(0.3);
    social.Init([&] { ++later; });  // already initialised: at once
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 1);
    EXPECT_EQ(later, 1);
}

TEST(AttributionConfigTest, AnAppTokenIsTwelveLowerCaseLettersAndDigits) {
    // Most bad tokens break one rule each. The ones with a dash or a space are twelve characters
    // long, so only the character itself can refuse them.
    const struct {
        const char* token;
        bool good;
    } cases[] = {
        {"a8swrm3k9q2z", true},   {"000000000000", true},  {"", false},
        {"a8swrm3k9q2", false},  // 11
        {"a8swrm3k9q2zz", false}, {"A8SWRM3K9Q2Z", false}, {"a8swrm3k9q2-", false},
        {"a8swrm 3k9q2", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(engine::AttributionConfig::IsWellFormedAppToken(c.token), c.good) << '"' << c.token << '"';
}

}  // namespace
