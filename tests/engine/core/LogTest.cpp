/*
 * Checks how log text is translated and where each line ends up. Markup is either turned into
 * terminal escapes or stripped, and a line goes to the live captures or, when there are none, to
 * the console, while an open log file receives it even under a capture. Captures and the file
 * belong to the whole process, so captures end with their scope and the fixture closes the file.
 * The file is read back while the logger still holds it open, so a line must be readable as soon
 * as the call returns.
 */
#include "engine/core/Log.h"

#include "engine/core/LogCapture.h"
#include "engine/core/StaticState.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace engine {
namespace {

using Level = Log::Level;

std::string ReadFile(const std::string& path) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// A log file private to this test and process, removed afterwards.
class LogFileTest : public testing::Test {
protected:
    void SetUp() override {
        const auto* info = testing::UnitTest::GetInstance()->current_test_info();
        // Test name plus process id keep two test processes running at once from writing to one
        // file.
        path_ = testing::TempDir() + "antswarm_" + info->name() + "_" + std::to_string(getpid()) + ".log";
        // SetFile appends, so a leftover with the same name would end up in front of the expected
        // text.
        std::filesystem::remove(path_);
    }
    void TearDown() override {
        // The log file is process-wide; left open, it would go on receiving the lines of later
        // tests.
        Log::CloseFile();
        std::filesystem::remove(path_);
    }
    std::string path_;
};

TEST(LogTest, ToAnsiTurnsMarkupIntoEscapes) {
    struct Case {
        const char* markup;
        const char* ansi;
    };
    // A three-digit colour doubles each digit, so #f80 is ff, 88, 00 or 255;136;0, and the last
    // two digits of an eight-digit one are dropped. Code 39 resets just the text colour and 22
    // just the weight, so closing one kind of tag leaves the other in force. Closing an inner tag
    // restores the outer state: the colour is sent again, while a nested bold needs no code until
    // the outermost one closes.
    const Case cases[] = {
        {"plain text", "plain text"},
        {"<color=#ff0000>red</color>", "\x1b[38;2;255;0;0mred\x1b[39m"},
        {"<color=#00FF0080>alpha ignored</color>", "\x1b[38;2;0;255;0malpha ignored\x1b[39m"},
        {"<color=#f80>short</color>", "\x1b[38;2;255;136;0mshort\x1b[39m"},
        {"<color=green>ok</color>", "\x1b[38;2;0;128;0mok\x1b[39m"},
        {"<color=\"yellow\">q</color>", "\x1b[38;2;255;255;0mq\x1b[39m"},
        {"<b>bold</b> then not", "\x1b[1mbold\x1b[22m then not"},
        {"<b><color=green>Facebook already initialized.</color></b>",
         "\x1b[1m\x1b[38;2;0;128;0mFacebook already initialized.\x1b[39m\x1b[22m"},
        // An inner colour gives way to the outer one again.
        {"<color=red>a<color=blue>b</color>c</color>",
         "\x1b[38;2;255;0;0ma\x1b[38;2;0;0;255mb\x1b[38;2;255;0;0mc\x1b[39m"},
        {"<b>a<b>b</b>c</b>", "\x1b[1ma\x1b[1mbc\x1b[22m"},
        // Not ours, malformed or unmatched: left exactly as written.
        {"<size=20>big</size>", "<size=20>big</size>"},
        {"<color=#12345>x</color>", "<color=#12345>x</color>"},
        {"<color=notacolour>x", "<color=notacolour>x"},
        {"a </b> b </color>", "a </b> b </color>"},
        {"1 < 2 and 3 > 2", "1 < 2 and 3 > 2"},
        {"<<b>x</b>", "<\x1b[1mx\x1b[22m"},
        {"unterminated <b", "unterminated <b"},
        // Left open: reset at the end of the line.
        {"<color=red>never closed", "\x1b[38;2;255;0;0mnever closed\x1b[0m"},
        {"<b>never closed", "\x1b[1mnever closed\x1b[0m"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.markup);
        EXPECT_EQ(Log::ToAnsi(c.markup), c.ansi);
    }
}

// A tag counts as markup here on the same terms as in ToAnsi. When an opening tag is rejected, its
// closing tag has nothing to match and stays too, while a valid tag that is never closed is still
// taken out.
TEST(LogTest, StripMarkupTakesOutWhatToAnsiUnderstandsAndNothingElse) {
    struct Case {
        const char* markup;
        const char* plain;
    };
    const Case cases[] = {
        {"<b><color=green>Facebook successfully initialized.</color></b>",
         "Facebook successfully initialized."},
        {"<color=#f80>short</color> and <b>bold</b>", "short and bold"},
        {"<color=red>never closed", "never closed"},
        {"a < b > c", "a < b > c"},
        {"<color=notacolour>x</color>", "<color=notacolour>x</color>"},
        {"</b>nothing open", "</b>nothing open"},
        {"<i>unknown</i>", "<i>unknown</i>"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.markup);
        EXPECT_EQ(Log::StripMarkup(c.markup), c.plain);
    }
}

TEST(LogTest, CaptureRecordsLevelAndTextAsGiven) {
    LogCapture capture;
    Log::Info("<color=#ff0000>hot</color>");
    Log::Error("No ID was set for this carryable.");
    // An empty message is still a line: it makes the second of the two Info lines counted below.
    Log::Info("");
    Log::Write(Level::Error, "second error");

    std::vector<LogCapture::Line> lines = capture.Lines();
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_EQ(lines[0].level, Level::Info);
    EXPECT_EQ(lines[0].text, "<color=#ff0000>hot</color>");
    EXPECT_EQ(lines[1].level, Level::Error);
    EXPECT_EQ(lines[1].text, "No ID was set for this carryable.");
    EXPECT_EQ(lines[2].text, "");
    EXPECT_EQ(capture.Count(Level::Info), 2u);
    EXPECT_EQ(capture.Count(Level::Error), 2u);
    EXPECT_TRUE(capture.Contains("carryable"));
    EXPECT_TRUE(capture.Contains("#ff0000>hot"));
    EXPECT_FALSE(capture.Contains("cold"));

    // Clear forgets the lines but leaves the capture attached, as the next logged line shows.
    capture.Clear();
    EXPECT_TRUE(capture.Lines().empty());
    EXPECT_EQ(capture.Count(Level::Error), 0u);
    Log::Info("after clear");
    EXPECT_EQ(capture.Lines().size(), 1u);
}

TEST(LogTest, NestedCapturesEachRecordTheirOwnLifetime) {
    // The outer capture is alive for all three lines, so the console must stay silent even after
    // the inner one has ended.
    testing::internal::CaptureStdout();
    LogCapture outer;
    Log::Info("a");
    {
        // Line b reaches both captures; the inner one misses a and c because it did not exist
        // then.
        LogCapture inner;
        Log::Info("b");
        EXPECT_EQ(inner.Lines().size(), 1u);
        EXPECT_TRUE(inner.Contains("b"));
    }
    Log::Info("c");
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "");

    std::vector<LogCapture::Line> lines = outer.Lines();
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0].text, "a");
    EXPECT_EQ(lines[1].text, "b");
    EXPECT_EQ(lines[2].text, "c");
}

TEST(LogTest, CapturesMayEndInAnyOrder) {
    // Heap objects allow the older capture to end first, which scopes would not, so the logger
    // must be able to drop a capture that is not the newest.
    auto first = std::make_unique<LogCapture>();
    auto second = std::make_unique<LogCapture>();
    Log::Info("both");
    first.reset();
    Log::Info("second only");
    EXPECT_EQ(second->Lines().size(), 2u);
    second.reset();

    testing::internal::CaptureStdout();
    Log::Info("to the console");
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "to the console\n");
}

TEST(LogTest, WithoutCapturePlainLinesGoToStdoutAndErrorsToStderr) {
    testing::internal::CaptureStdout();
    testing::internal::CaptureStderr();
    Log::Info("<b>plain</b>");
    Log::Error("<color=red>broken</color>");
    Log::Info("plain again");
    std::string out = testing::internal::GetCapturedStdout();
    std::string err = testing::internal::GetCapturedStderr();
    // Not a terminal: the markup is taken out.
    EXPECT_EQ(out, "plain\nplain again\n");
    EXPECT_EQ(err, "broken\n");
}

TEST(LogTest, LinesFromManyThreadsAllArrive) {
    LogCapture capture;
    std::vector<std::thread> threads;
    // Odd threads log errors and even ones plain lines: two threads of each kind times 250 gives
    // the 500 expected per level.
    for (int t = 0; t < 4; ++t) {
        threads.emplace_back([t] {
            for (int i = 0; i < 250; ++i) {
                if (t % 2) {
                    Log::Error("error line");
                } else {
                    Log::Info("info line");
                }
            }
        });
    }
    for (std::thread& thread : threads) thread.join();
    EXPECT_EQ(capture.Count(Level::Info), 500u);
    EXPECT_EQ(capture.Count(Level::Error), 500u);
}

// An error gets a prefix in the file that neither the console nor a capture shows.
TEST_F(LogFileTest, FileGetsEveryLineWithoutMarkupEvenUnderCapture) {
    std::string reason;
    ASSERT_TRUE(Log::SetFile(path_, &reason)) << reason;
    LogCapture capture;
    Log::Info("<b><color=green>Facebook successfully initialized.</color></b>");
    Log::Error("There's no consumable with the given id (gems)");
    EXPECT_EQ(ReadFile(path_),
              "Facebook successfully initialized.\n"
              "error: There's no consumable with the given id (gems)\n");
    EXPECT_EQ(capture.Lines()[0].text, "<b><color=green>Facebook successfully initialized.</color></b>")
        << "the capture keeps what was logged";
    EXPECT_EQ(capture.Lines().size(), 2u);

    Log::CloseFile();
    Log::Info("not in the file");
    EXPECT_EQ(ReadFile(path_).find("not in the file"), std::string::npos);
}

TEST_F(LogFileTest, SetFileAppendsToWhatIsThere) {
    {
        // The inner scope closes this stream, so its text is written out before the logger opens
        // the same file.
        std::ofstream earlier(path_);
        earlier << "from an earlier run\n";
    }
    LogCapture quiet;
    ASSERT_TRUE(Log::SetFile(path_));
    Log::Info("this run");
    EXPECT_EQ(ReadFile(path_), "from an earlier run\nthis run\n");
}

TEST_F(LogFileTest, FileThatCannotBeOpenedIsReportedAndTheOldOneKept) {
    ASSERT_TRUE(Log::SetFile(path_));
    const std::string bad =
        testing::TempDir() + "antswarm_no_such_dir_" + std::to_string(getpid()) + "/x.log";

    std::string reason;
    EXPECT_FALSE(Log::SetFile(bad, &reason));
    EXPECT_NE(reason.find(bad), std::string::npos) << reason;
    EXPECT_NE(reason.find("No such file or directory"), std::string::npos) << reason;

    reason.clear();
    // An empty path is an error like the others and does not mean closing the current file.
    EXPECT_FALSE(Log::SetFile("", &reason));
    EXPECT_FALSE(reason.empty());
    EXPECT_FALSE(Log::SetFile(testing::TempDir()));  // a directory

    LogCapture quiet;
    Log::Info("still here");
    EXPECT_EQ(ReadFile(path_), "still here\n");
}

TEST_F(LogFileTest, RuntimeShutdownClosesTheFileButKeepsCaptures) {
    ASSERT_TRUE(Log::SetFile(path_));
    LogCapture capture;
    Log::Info("before");

    // The reset closes the file, so the second line is missing there, but the capture belongs to
    // the test and goes on recording.
    StaticState::ResetAll();

    Log::Info("after");
    EXPECT_EQ(ReadFile(path_), "before\n");
    std::vector<LogCapture::Line> lines = capture.Lines();
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0].text, "before");
    EXPECT_EQ(lines[1].text, "after");
}

}  // namespace
}  // namespace engine
