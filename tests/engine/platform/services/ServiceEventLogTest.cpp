/*
 * Checks the log that records calls to the outside services as JSON lines, both in memory and in a
 * file. Each test installs the services into the fixture's runtime with a chosen events setting,
 * makes calls, then steps or destroys the runtime to get them written. The file collects lines
 * across runs, while memory holds a limited number of the latest ones. Trouble with the file is
 * reported through the log, and the services carry on.
 */
#include "engine/platform/services/OutsideServices.h"
#include "engine/platform/services/ServiceEventLog.h"

#include "tests/support/RuntimeTest.h"

#include <nlohmann/json.hpp>

#include <unistd.h>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

class ServiceEventLogTest : public testsupport::RuntimeTest {
protected:
    // The process id keeps test runs that happen at the same time out of each other's folder.
    fs::path folder = fs::temp_directory_path() / ("antswarm-events-" + std::to_string(::getpid()));
    std::string path = (folder / "events.jsonl").string();

    void SetUp() override { fs::create_directories(folder); }
    void TearDown() override {
        // The folder goes last, since a runtime that is still alive may flush its events into it
        // while shutting down.
        RuntimeTest::TearDown();
        fs::remove_all(folder);
    }

    // Reads the file afresh on each call. A missing file gives an empty list, and a last line
    // without a newline still counts as one.
    std::vector<std::string> FileLines() const {
        std::ifstream in(path);
        std::vector<std::string> lines;
        for (std::string line; std::getline(in, line);) lines.push_back(line);
        return lines;
    }
    // Takes a file path or the word "none". The services belong to the runtime, so the returned
    // reference must not be used after the runtime is replaced.
    engine::OutsideServices& Install(const std::string& events) {
        engine::ServiceSettings settings;
        settings.events = events;
        return engine::OutsideServices::Install(*runtime, settings);
    }
};

TEST_F(ServiceEventLogTest, EachCallIsOneJsonLineWrittenAtTheEndOfItsFrame) {
    engine::OutsideServices& services = Install(path);
    // This step uses up frame 0, so the calls below are stamped with frame 1.
    runtime->Step();
    services.Analytics().AddDesignEvent("level_7:blockDestroyed:b2");
    services.Publisher().GameStart();
    EXPECT_TRUE(FileLines().empty()) << "nothing is written in the middle of a frame";
    runtime->Step();
    const std::vector<std::string> lines = FileLines();
    ASSERT_EQ(lines.size(), 2u);
    const nlohmann::json first = nlohmann::json::parse(lines[0]);
    EXPECT_EQ(first["service"], "analytics");
    EXPECT_EQ(first["call"], "design");
    EXPECT_EQ(first["args"]["event"], "level_7:blockDestroyed:b2");
    EXPECT_EQ(first["frame"], 1);
    EXPECT_EQ(nlohmann::json::parse(lines[1])["call"], "game_start");
    // Memory and file must hold the very same text, not just equal JSON.
    const auto& kept = services.Events().Lines();
    EXPECT_EQ(std::vector<std::string>(kept.begin(), kept.end()), lines);
}

// An hour's session records many thousands of events; memory keeps only the last ones, the file
// every one.
TEST_F(ServiceEventLogTest, MemoryKeepsTheLastLinesAndTheFileKeepsThemAll) {
    engine::OutsideServices& services = Install(path);
    // With 250 more events than memory keeps, e0 to e249 are pushed out and e250 becomes the
    // oldest one left.
    const std::size_t recorded = engine::ServiceEventLog::KeptLines + 250;
    for (std::size_t i = 0; i < recorded; ++i) services.Analytics().AddDesignEvent("e" + std::to_string(i));
    runtime->Step();
    const auto& kept = services.Events().Lines();
    // The count covers everything recorded, including lines memory has already dropped.
    EXPECT_EQ(services.Events().RecordedCount(), recorded);
    ASSERT_EQ(kept.size(), engine::ServiceEventLog::KeptLines);
    EXPECT_EQ(nlohmann::json::parse(kept.front())["args"]["event"], "e250");
    EXPECT_EQ(nlohmann::json::parse(kept.back())["args"]["event"], "e" + std::to_string(recorded - 1));
    const std::vector<std::string> lines = FileLines();
    ASSERT_EQ(lines.size(), recorded);
    EXPECT_EQ(lines.back(), kept.back());
}

TEST_F(ServiceEventLogTest, ARunAppendsToTheLastOnesFile) {
    // Stands for an earlier run's file, ending in a newline as a complete line does.
    std::ofstream(path) << R"({"frame":3,"service":"publisher","call":"game_start","args":{}})"
                        << "\n";
    Install(path).Publisher().GameStart();
    runtime = nullptr;  // shutting down flushes
    EXPECT_EQ(FileLines().size(), 2u);
    EXPECT_EQ(log.Count(engine::Log::Level::Error), 0u);
}

TEST_F(ServiceEventLogTest, ACutOffLastLineIsReportedOnceAndNewEventsStartOnTheirOwnLine) {
    // No closing brace and no newline, as when a run stops in the middle of a write. Appending
    // straight after it would spoil the first new event as well.
    std::ofstream(path) << R"({"frame":3,"service":"publisher","call":"game_st)";
    engine::OutsideServices& services = Install(path);
    services.Publisher().GameStart();
    runtime->Step();
    services.Publisher().GameStart();
    runtime->Step();
    const std::vector<std::string> lines = FileLines();
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(nlohmann::json::parse(lines[1])["call"], "game_start");
    EXPECT_EQ(nlohmann::json::parse(lines[2])["call"], "game_start");
    // Two frames were written, yet there is one error: the cut-off line is reported for the file,
    // not for each write.
    EXPECT_EQ(log.Count(engine::Log::Level::Error), 1u);
}

// A file the game cannot write is reported once; the game and its events in memory go on.
TEST_F(ServiceEventLogTest, AnUnwritableFileIsReportedOnceAndTheGameGoesOn) {
    struct Case {
        const char* name;
        std::string events;
    } cases[] = {
        {"a folder", folder.string()},
        {"under a file", path + "/inside.jsonl"},
    };
    // Makes the path an ordinary file, so nothing can be created beneath it, which is what the
    // second case relies on.
    std::ofstream(path) << "";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new runtime for each case gives it services that have not reported anything yet.
        runtime = std::make_unique<engine::Runtime>();
        // Takes this case's expected error and counts it apart from the other case's.
        engine::LogCapture quiet;
        engine::OutsideServices& services = Install(c.events);
        for (int i = 0; i < 3; ++i) {
            services.Analytics().AddDesignEvent("e");
            runtime->Step();
        }
        // Three frames tried to write, but only the first failure is reported.
        EXPECT_EQ(quiet.Count(engine::Log::Level::Error), 1u);
        EXPECT_EQ(services.Events().Lines().size(), 3u);
    }
}

TEST_F(ServiceEventLogTest, NoneWritesNothing) {
    engine::OutsideServices& services = Install("none");
    services.Publisher().GameStart();
    runtime->Step();
    EXPECT_FALSE(fs::exists(path));
    // "none" turns off the file only; the event is still kept in memory.
    EXPECT_EQ(services.Events().Lines().size(), 1u);
    EXPECT_EQ(log.Count(engine::Log::Level::Error), 0u);
}

TEST_F(ServiceEventLogTest, TheDefaultFileIsUnderTheDataHome) {
    const char* saved = std::getenv("XDG_DATA_HOME");
    // Copied at once, because the pointer from getenv may stop being valid when setenv changes the
    // variable.
    const std::string before = saved != nullptr ? saved : "";
    ::setenv("XDG_DATA_HOME", folder.c_str(), 1);
    EXPECT_EQ(engine::ServiceEventLog::DefaultPath(), (folder / "antswarm" / "events.jsonl").string());
    ::setenv("XDG_DATA_HOME", "relative/folder", 1);
    // rfind with position 0 matches only at the very start, so this says the path does not begin
    // with "relative".
    EXPECT_NE(engine::ServiceEventLog::DefaultPath().rfind("relative", 0), 0u)
        << "a relative value is ignored";
    // Unset and empty are different states, so a variable that was not there is removed again
    // rather than set to an empty string.
    if (saved != nullptr) {
        ::setenv("XDG_DATA_HOME", before.c_str(), 1);
    } else {
        ::unsetenv("XDG_DATA_HOME");
    }
}

}  // namespace
