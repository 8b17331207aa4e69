/*
 * Checks the links that let one ScriptableFloat drive another: experience into levels, a feeder
 * into an accumulated total, and a controller into a cap. The links are plain locals here, so the
 * tests call OnEnable once the fields are set and OnDisable before the values go out of scope.
 */
#include "tests/support/RuntimeTest.h"
#include "tests/values/ValueTestSupport.h"
#include "values/links/CapControllerLink.h"
#include "values/links/LevelToAccumulatedXPLink.h"
#include "values/links/LevelToExpLink.h"

#include <gtest/gtest.h>

namespace {

using valuetests::Configure;

class ExperienceLinksTest : public testsupport::RuntimeTest {};

TEST_F(ExperienceLinksTest, ExperienceBuysAsManyLevelsAsItHoldsRequirements) {
    struct Case {
        bool keepRest;
        float level, xp;
        int levelUps;
    } cases[] = {{true, 5, 0, 2}, {false, 4, 0, 1}};
    for (const Case& c : cases) {
        ScriptableFloat level, xp;
        // Ids of their own: the cases share the stored settings.
        Configure(level, c.keepRest ? "LV_KEEP" : "LV_DROP", 3);
        Configure(xp, c.keepRest ? "EXP_KEEP" : "EXP_DROP", 3);
        LevelToExpLink link;
        link.level = &level;
        link.experience = &xp;
        link.moveReminderToNextLvl = c.keepRest;
        link.OnEnable();
        int ups = 0;
        link.OnLevelUp.AddListener([&ups] { ++ups; });
        // Keeping the rest, 8 pays 4 twice: level 3 becomes 5, nothing is left and OnLevelUp fires
        // twice. Dropping it, one level is bought, the other 4 are lost and level 3 becomes 4.
        xp.Add(5, false);  // 8 experience against a requirement of 4
        EXPECT_FLOAT_EQ(level.GetValue(), c.level) << c.keepRest;
        EXPECT_FLOAT_EQ(xp.GetValue(), c.xp) << c.keepRest;
        EXPECT_EQ(ups, c.levelUps) << c.keepRest;
        link.OnDisable();
    }
}

TEST_F(ExperienceLinksTest, TheThresholdTableAndWhatLiesPastIt) {
    // From level 10 on the totals rise by 1.2 a level: 5013, 5014.2, 5015.4. Zero and negative
    // levels need nothing, and 4.5 gives the 400 of level 4, so fractions count down to the whole
    // level.
    struct Case {
        float level, total;
    } cases[] = {{1, 0},        {2, 100}, {4, 400}, {10, 5013}, {11, 5014.2f},
                 {12, 5015.4f}, {0, 0},   {-3, 0},  {4.5f, 400}};
    for (const Case& c : cases) {
        EXPECT_NEAR(LevelToAccumulatedXPLink::CalculateLevelRequiredXP(c.level), c.total, 0.01f) << c.level;
    }
}

TEST_F(ExperienceLinksTest, AccumulatedRisesClimbTheTableAndFallsOnlyMoveTheMark) {
    ScriptableFloat level, feeder, total;
    Configure(level, "PLV", 1);
    Configure(feeder, "FEED", 0);
    Configure(total, "TOTAL", 0);
    LevelToAccumulatedXPLink link;
    link.level = &level;
    link.experienceFeeder = &feeder;
    link.experienceEater = &total;
    link.OnEnable();
    int ups = 0, gains = 0;
    link.OnLevelUp.AddListener([&ups] { ++ups; });
    link.OnGainedXP.AddListener([&gains] { ++gains; });

    // 450 lies between the 400 of level 4 and the 700 that ends it, so the level jumps from 1 to
    // 4. Unlike LevelToExpLink, this link reports such a jump as one level-up.
    feeder.Add(450, false);
    EXPECT_FLOAT_EQ(total.GetValue(), 450);
    EXPECT_FLOAT_EQ(level.GetValue(), 4);
    EXPECT_EQ(ups, 1);
    EXPECT_EQ(gains, 1);
    EXPECT_FLOAT_EQ(link.GetCurrentLevelStartXP(), 400);
    EXPECT_FLOAT_EQ(link.GetCurrentLevelEndXP(), 700);

    // The feeder drops to 350 and the mark with it, while the total stays at 450; the next 30 then
    // bring it to 480.
    feeder.Add(-100, false);
    EXPECT_EQ(gains, 1) << "a fall fires nothing";
    feeder.Add(30, false);
    EXPECT_FLOAT_EQ(total.GetValue(), 480) << "only the part above the fallen value counts";

    // While frozen the mark stays at 380 although the feeder reaches 430. The first change after
    // thawing takes it to 440, and the whole difference of 60 is added: 480 + 60 = 540.
    link.SetFreezeState(true);
    feeder.Add(50, false);
    link.SetFreezeState(false);
    feeder.Add(10, false);
    EXPECT_FLOAT_EQ(total.GetValue(), 540) << "the frozen gain is counted after thawing";
    link.OnDisable();
}

TEST_F(ExperienceLinksTest, ACapGrowsWithItsController) {
    ScriptableFloat controlled, controller;
    Configure(controlled, "BAG", 0, true, 10);
    Configure(controller, "BAG_LEVEL", 3);
    CapControllerLink link;
    link.controlledFloat = &controlled;
    link.controllerFloat = &controller;
    link.capIncreasePerUnit = 5;
    link.OnEnable();
    EXPECT_FLOAT_EQ(controlled.GetCapValue(), 10) << "nothing is set until the controller changes";
    // Adding nothing still counts as a change and makes the link set the cap: the initial 10 plus
    // 5 for each of the controller's 3 units is 25.
    controller.Add(0, false);
    EXPECT_FLOAT_EQ(controlled.GetCapValue(), 25);
    link.OnDisable();
}

}  // namespace
