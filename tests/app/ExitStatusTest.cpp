/*
 * Runs the whole application headless on content that cannot be opened and requires exit status 1
 * with no frame played. A second test covers scene names written as paths, which the command line
 * refuses before any application exists.
 */
#include "app/Application.h"
#include "app/CommandLine.h"
#include "tests/app/LevelFlowSupport.h"

#include "engine/core/LogCapture.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace {

// Scripts and CI go by the status: a scene or folder named on the command line that is not there
// or does not load fails the run instead of playing on with nothing.
TEST(ExitStatusTest, NamedContentThatIsMissingOrBrokenEndsTheRunWithStatusOne) {
    struct Case {
        const char* what;
        // With neither a scene nor a scene file, as in the last case, the content folder alone has
        // to fail the run.
        std::optional<std::string> scene;
        std::optional<std::string> sceneFile;
        std::string contentDir;
    };
    const std::string content = apptest::kFixtures + "/content";
    const Case cases[] = {
        {"a scene not in the build list", "NoSuch", std::nullopt, content},
        {"a scene file that is not there", std::nullopt, "/nonexistent.scene.json", content},
        {"a scene file with errors", std::nullopt, apptest::kFixtures + "/broken/Unknown.scene.json",
         content},
        {"a truncated scene file", std::nullopt, apptest::kFixtures + "/broken/Truncated.scene.json",
         content},
        {"a content folder that is not there", std::nullopt, std::nullopt, "/nonexistent"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        engine::LogCapture log;
        LaunchOptions options;
        options.headless = true;
        // A limit on the run, so a case that wrongly starts playing still comes to an end and
        // fails on its status.
        options.frames = 5;
        options.settingsPath = ":memory:";
        options.contentDir = c.contentDir;
        options.scene = c.scene;
        options.sceneFile = c.sceneFile;
        int frames = 0;
        Application application(options);
        // Counts through a reference to the local above, which outlives the call to Run.
        application.onFrame = [&frames](engine::Runtime&) { ++frames; };
        EXPECT_EQ(application.Run(), 1);
        EXPECT_EQ(frames, 0) << "nothing is played";
        EXPECT_FALSE(log.Contains("goes on") || log.Contains("runs on")) << "the log does not say otherwise";
    }
}

TEST(ExitStatusTest, ASceneNameThatIsAPathIsAMalformedArgument) {
    for (const char* name : {"../Level1", "/etc/passwd", "a//b"}) {
        // The value is a separate argument, so the count passed to Parse is 3: program, flag and
        // name.
        const char* argv[] = {"antswarm", "--scene", name};
        const CommandLine::ParseResult parsed = CommandLine::Parse(3, argv);
        EXPECT_FALSE(parsed.error.empty()) << name;
        EXPECT_NE(parsed.error.find("--scene needs the name of a scene"), std::string::npos) << parsed.error;
    }
}

}  // namespace
