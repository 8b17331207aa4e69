/*
 * Runs the validator over the whole fixture folder, broken files included, and checks how many
 * files it read and which of them it complains about. Good files must have no errors, and nothing
 * may become active in the runtime along the way.
 */
#include "tests/engine/content/ContentTypes.h"
#include "tests/support/RuntimeTest.h"

#include "engine/content/ContentLibrary.h"
#include "engine/content/ContentValidator.h"
#include "engine/scenes/SceneManager.h"

namespace contenttest {
namespace {

class ContentValidatorTest : public testsupport::RuntimeTest {};

// Matches on the end of the path, since errors carry the full path and tests give a short name.
// Problems reported under another file, such as a missing asset, are not counted.
int CountIn(const engine::ContentValidator::Report& report, const std::string& file) {
    int n = 0;
    for (const engine::ContentError& e : report.errors) n += e.file.ends_with(file) ? 1 : 0;
    return n;
}

TEST_F(ContentValidatorTest, ReadsEveryFileAndReportsEachProblemOnceWithoutWakingAnything) {
    engine::SceneManager& scenes =
        engine::SceneManager::Install(*runtime, std::string(ANTSWARM_TEST_FIXTURES) + "/content");
    const engine::ContentValidator::Report report = engine::ContentValidator::Validate(scenes.Library());

    // Files that fail to load are counted as well: the four scenes include Broken and NotJson, and
    // the three templates include Loop.
    EXPECT_EQ(report.scenes, 4);
    EXPECT_EQ(report.templates, 3);
    EXPECT_EQ(report.assets, 3);
    EXPECT_FALSE(report.Clean());
    EXPECT_EQ(CountIn(report, "build.json"), 1) << "this fixture folder has no build list";
    EXPECT_GT(CountIn(report, "Broken.scene.json"), 1) << "every error of a file, not just the first";
    EXPECT_EQ(CountIn(report, "NotJson.scene.json"), 1);
    EXPECT_EQ(CountIn(report, "Fine.scene.json"), 0);
    EXPECT_EQ(CountIn(report, "Everything.scene.json"), 0);
    EXPECT_GE(CountIn(report, "Loop.template.json"), 1);
    EXPECT_GE(CountIn(report, "Wrong.TestSettings.json"), 1);
    EXPECT_EQ(CountIn(report, "Speed.TestSettings.json"), 0);
    for (const engine::ContentError& e : report.errors) EXPECT_FALSE(e.message.empty()) << e.ToString();
    EXPECT_TRUE(runtime->ActiveScene()->Roots().empty()) << "validating makes nothing active";
}

}  // namespace
}  // namespace contenttest
