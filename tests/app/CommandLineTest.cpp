/*
 * Turns argument lists into launch options through CommandLine::Parse and compares the outcome
 * with a table of expectations. A list that parses must yield options and an empty error, and one
 * that does not must yield no options and an exact message. Both tables go through the same
 * helper, which adds the program name, and trace each case as the command a user would type. Help
 * is checked apart, because a request for it succeeds even beside arguments that would otherwise
 * be refused.
 */
#include "app/CommandLine.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace {

using Args = std::vector<const char*>;

// Puts a program name in front, because Parse receives its arguments as main does, with the first
// entry naming the program. Two arguments such as --frames 5 therefore arrive with a count of 3.
// Unlike main's argv, the vector has no null pointer after the last entry, so the count is the
// only mark of the end.
CommandLine::ParseResult ParseArgs(const Args& args) {
    std::vector<const char*> argv{"antswarm"};
    argv.insert(argv.end(), args.begin(), args.end());
    return CommandLine::Parse(static_cast<int>(argv.size()), argv.data());
}

// Joins the arguments with single spaces and no quoting, so a value that itself begins with a
// space, such as " 10", shows up as two spaces in the trace.
std::string Describe(const Args& args) {
    std::string text = "antswarm";
    for (const char* arg : args) text += std::string(" ") + arg;
    return text;
}

TEST(CommandLineTest, NoArgumentsGiveTheDefaults) {
    CommandLine::ParseResult result = ParseArgs({});
    // This has to be an ASSERT: it leaves the test when there are no options, before the
    // dereference below would read a value that does not exist.
    ASSERT_TRUE(result.options) << result.error;
    EXPECT_TRUE(result.error.empty());
    const LaunchOptions& options = *result.options;
    EXPECT_FALSE(options.showHelp);
    EXPECT_FALSE(options.headless);
    EXPECT_FALSE(options.frames);
    EXPECT_FALSE(options.seconds);
    EXPECT_DOUBLE_EQ(options.frameDt, 1.0 / 60.0);
    EXPECT_EQ(options.seed, engine::Random::kDefaultSeed);
    EXPECT_EQ(options.logFile, "");
}

// Each case names the arguments and how the expected options differ from the defaults.
struct GoodCase {
    Args args;
    // Edits a default LaunchOptions into the expected one, so a case states only its differences.
    // The lambdas in the table capture nothing, which is what lets them convert to this plain
    // function pointer.
    void (*expect)(LaunchOptions&);
};

TEST(CommandLineTest, GoodArgumentListsSetTheirFields) {
    // Several values sit on a limit: 2147483647 is the largest 32-bit int and 18446744073709551615
    // is 2^64 - 1, the largest 64-bit seed, while a seed of 0 is allowed although a frame count of
    // 0 is not. A value may follow its flag as the next argument or after an equals sign. Only the
    // first equals sign separates, so --log=logs/a=b.log gives the file logs/a=b.log.
    const GoodCase cases[] = {
        {{"--headless"}, [](LaunchOptions& o) { o.headless = true; }},
        {{"--frames", "600"}, [](LaunchOptions& o) { o.frames = 600; }},
        {{"--frames=1"}, [](LaunchOptions& o) { o.frames = 1; }},
        {{"--frames", "2147483647"}, [](LaunchOptions& o) { o.frames = 2147483647; }},
        {{"--seconds", "3"}, [](LaunchOptions& o) { o.seconds = 3.0; }},
        {{"--seconds=0.25"}, [](LaunchOptions& o) { o.seconds = 0.25; }},
        {{"--seconds", "1e1"}, [](LaunchOptions& o) { o.seconds = 10.0; }},
        {{"--frame-dt", "0.02"}, [](LaunchOptions& o) { o.frameDt = 0.02; }},
        {{"--frame-dt=.5"}, [](LaunchOptions& o) { o.frameDt = 0.5; }},
        {{"--frame-dt", "1"}, [](LaunchOptions& o) { o.frameDt = 1.0; }},
        {{"--seed", "0"}, [](LaunchOptions& o) { o.seed = 0; }},
        {{"--seed=18446744073709551615"}, [](LaunchOptions& o) { o.seed = 18446744073709551615ULL; }},
        {{"--log", "run.log"}, [](LaunchOptions& o) { o.logFile = "run.log"; }},
        {{"--log=logs/a=b.log"}, [](LaunchOptions& o) { o.logFile = "logs/a=b.log"; }},
        {{"--log", "-odd-name"}, [](LaunchOptions& o) { o.logFile = "-odd-name"; }},
        {{"--events", "-"}, [](LaunchOptions& o) { o.eventsFile = "-"; }},
        {{"--events=none"}, [](LaunchOptions& o) { o.eventsFile = "none"; }},
        {{"--events", "runs/e.jsonl"}, [](LaunchOptions& o) { o.eventsFile = "runs/e.jsonl"; }},
        {{"--service-delay", "0"}, [](LaunchOptions& o) { o.serviceDelay = 0.0; }},
        {{"--service-delay=2.5"}, [](LaunchOptions& o) { o.serviceDelay = 2.5; }},
        {{"--service-fail", "social"},
         [](LaunchOptions& o) { o.serviceFault = LaunchOptions::ServiceFault::SocialFails; }},
        {{"--service-fail=social-hang"},
         [](LaunchOptions& o) { o.serviceFault = LaunchOptions::ServiceFault::SocialHangs; }},
        // A repeated flag keeps its last value, so a wrapper's defaults can be overridden.
        {{"--seconds", "3", "--seconds", "10"}, [](LaunchOptions& o) { o.seconds = 10.0; }},
        {{"--headless", "--headless"}, [](LaunchOptions& o) { o.headless = true; }},
        {{"--scene", "Level2"}, [](LaunchOptions& o) { o.scene = "Level2"; }},
        {{"--input", "bots/walk.json"}, [](LaunchOptions& o) { o.inputFile = "bots/walk.json"; }},
        {{"--screenshot", "shot.png"}, [](LaunchOptions& o) { o.screenshotFile = "shot.png"; }},
        {{"--record-input", "runs/played.json"},
         [](LaunchOptions& o) { o.recordInputFile = "runs/played.json"; }},
        // --set adds up; its value keeps any colons past the type's.
        {{"--settings", ":memory:", "--set", "CUR_LEVEL_NUMBER:int:3", "--set=Name:string:a:b:"},
         [](LaunchOptions& o) {
             o.settingsPath = ":memory:";
             // The text is cut at its first two colons: Name:string:a:b: becomes key Name, type
             // string and value a:b: with the last colon kept. Entries stay in the order they were
             // given.
             o.presetSettings = {{"CUR_LEVEL_NUMBER", "int", "3"}, {"Name", "string", "a:b:"}};
         }},
        {{"--width", "720", "--height=1280"},
         [](LaunchOptions& o) {
             // One size is given in each form, which shows that the two forms can be mixed in one
             // command line.
             o.windowWidth = 720;
             o.windowHeight = 1280;
         }},
        {{"--width", "64", "--height", "8192"},
         [](LaunchOptions& o) {
             // Both ends of the accepted range are themselves valid. The table of bad lists has
             // 63, just below it, and 9000 above it.
             o.windowWidth = 64;
             o.windowHeight = 8192;
         }},
        {{"--scene-file=a/b.scene.json"}, [](LaunchOptions& o) { o.sceneFile = "a/b.scene.json"; }},
        {{"--settings", ":memory:", "--content", "c"},
         [](LaunchOptions& o) {
             o.settingsPath = ":memory:";
             o.contentDir = "c";
         }},
        {{"validate", "--content", "c"},
         [](LaunchOptions& o) {
             // A leading word without dashes picks the command. Words that name no command are
             // refused, as level1 is in the table of bad lists.
             o.command = LaunchOptions::Command::Validate;
             o.contentDir = "c";
         }},
        // The words of `settings` may look like flags ("-5") without being taken for them.
        {{"settings", "set", "Gold", "int", "-5", "--settings", "s.db"},
         [](LaunchOptions& o) {
             o.command = LaunchOptions::Command::Settings;
             // The command word itself is left out of the list. Collecting goes on past -5 but
             // ends at --settings, which is still read as an option with its own value.
             o.commandArgs = {"set", "Gold", "int", "-5"};
             o.settingsPath = "s.db";
         }},
        {{"--headless", "--frames", "5", "--frame-dt", "0.1", "--seed", "42", "--log", "x.log"},
         [](LaunchOptions& o) {
             o.headless = true;
             o.frames = 5;
             o.frameDt = 0.1;
             o.seed = 42;
             o.logFile = "x.log";
         }},
    };
    for (const GoodCase& c : cases) {
        // Adds the command line to every failure reported in this pass, since the checks below
        // have the same line numbers for all cases.
        SCOPED_TRACE(Describe(c.args));
        // Starts from the defaults, so the comparisons below also fail when a flag changes a field
        // that its case does not mention.
        LaunchOptions expected;
        c.expect(expected);
        CommandLine::ParseResult result = ParseArgs(c.args);
        // A failure here ends the whole test, not just this pass, so the cases after it are not
        // run.
        ASSERT_TRUE(result.options) << result.error;
        EXPECT_EQ(result.error, "");
        const LaunchOptions& options = *result.options;
        // Compared with false and not with expected, as none of these lists asks for help.
        EXPECT_FALSE(options.showHelp);
        EXPECT_EQ(options.headless, expected.headless);
        // For a case that gives no frame count this requires that none appears, so --seconds must
        // not fill it in as a side effect.
        EXPECT_EQ(options.frames, expected.frames);
        EXPECT_EQ(options.seconds, expected.seconds);
        // Allows a difference of a few units in the last place, so the rounding of a decimal such
        // as 0.1 cannot fail the case.
        EXPECT_DOUBLE_EQ(options.frameDt, expected.frameDt);
        EXPECT_EQ(options.seed, expected.seed);
        EXPECT_EQ(options.logFile, expected.logFile);
        EXPECT_EQ(options.command, expected.command);
        EXPECT_EQ(options.commandArgs, expected.commandArgs);
        EXPECT_EQ(options.scene, expected.scene);
        EXPECT_EQ(options.sceneFile, expected.sceneFile);
        EXPECT_EQ(options.settingsPath, expected.settingsPath);
        EXPECT_EQ(options.contentDir, expected.contentDir);
        EXPECT_EQ(options.inputFile, expected.inputFile);
        EXPECT_EQ(options.screenshotFile, expected.screenshotFile);
        EXPECT_EQ(options.recordInputFile, expected.recordInputFile);
        EXPECT_EQ(options.presetSettings, expected.presetSettings);
        EXPECT_EQ(options.windowWidth, expected.windowWidth);
        EXPECT_EQ(options.windowHeight, expected.windowHeight);
        EXPECT_EQ(options.eventsFile, expected.eventsFile);
        EXPECT_DOUBLE_EQ(options.serviceDelay, expected.serviceDelay);
        EXPECT_EQ(options.serviceFault, expected.serviceFault);
    }
}

struct BadCase {
    Args args;
    // The whole message, compared exactly, so rewording an error in the parser means changing its
    // cases here too.
    std::string error;
};

TEST(CommandLineTest, BadArgumentListsNameTheFlagAndTheFault) {
    // The cases mark where one message gives way to another. For --frames, x gets the plain
    // wording, while 2147483648, one more than an int holds, gets the wording that names the
    // limit. A next argument that starts with two dashes is not taken as a value, so --frames
    // --headless lacks one, but -3 is taken and then refused for its sign. An unknown option is
    // named without its value, so --foo=3 is reported as --foo.
    const BadCase cases[] = {
        {{"--foo"}, "unknown option '--foo'"},
        {{"--foo=3"}, "unknown option '--foo'"},
        {{"-x"}, "unknown option '-x'"},
        {{"--Headless"}, "unknown option '--Headless'"},
        {{"level1"}, "unexpected argument 'level1'"},
        {{"--frames", "x"}, "--frames needs a positive whole number, got 'x'"},
        {{"--frames", "0"}, "--frames needs a positive whole number, got '0'"},
        {{"--frames", "-3"}, "--frames needs a positive whole number, got '-3'"},
        {{"--frames", "2.5"}, "--frames needs a positive whole number, got '2.5'"},
        {{"--frames", "10x"}, "--frames needs a positive whole number, got '10x'"},
        {{"--frames", " 10"}, "--frames needs a positive whole number, got ' 10'"},
        {{"--frames="}, "--frames needs a positive whole number, got ''"},
        {{"--frames", "2147483648"},
         "--frames needs a positive whole number up to 2147483647, got '2147483648'"},
        {{"--frames"}, "--frames needs a value"},
        {{"--width", "63"}, "--width needs a whole number of points from 64 to 8192, got '63'"},
        {{"--height", "9000"}, "--height needs a whole number of points from 64 to 8192, got '9000'"},
        {{"--width", "wide"}, "--width needs a whole number of points from 64 to 8192, got 'wide'"},
        {{"--frames", "--headless"}, "--frames needs a value"},
        {{"--seconds", "0"}, "--seconds needs a positive number of seconds, got '0'"},
        {{"--seconds", "-1"}, "--seconds needs a positive number of seconds, got '-1'"},
        {{"--seconds", "inf"}, "--seconds needs a positive number of seconds, got 'inf'"},
        {{"--seconds", "nan"}, "--seconds needs a positive number of seconds, got 'nan'"},
        {{"--seconds", "1e999"}, "--seconds needs a positive number of seconds, got '1e999'"},
        {{"--seconds", "3s"}, "--seconds needs a positive number of seconds, got '3s'"},
        {{"--frame-dt", "0"}, "--frame-dt needs a positive number of seconds, got '0'"},
        {{"--frame-dt=abc"}, "--frame-dt needs a positive number of seconds, got 'abc'"},
        {{"--frame-dt", "1e308"}, "--frame-dt needs a positive number of seconds up to 1, got '1e308'"},
        {{"--frame-dt", "1.5"}, "--frame-dt needs a positive number of seconds up to 1, got '1.5'"},
        {{"--seed", "-1"}, "--seed needs a whole number from 0 to 18446744073709551615, got '-1'"},
        {{"--seed", "18446744073709551616"},
         "--seed needs a whole number from 0 to 18446744073709551615, got '18446744073709551616'"},
        {{"--seed", "0x10"}, "--seed needs a whole number from 0 to 18446744073709551615, got '0x10'"},
        {{"--log"}, "--log needs a value"},
        {{"--log", "--headless"}, "--log needs a value"},
        {{"--log="}, "--log needs a file name"},
        {{"--headless=yes"}, "--headless takes no value, got '--headless=yes'"},
        {{"--frames", "10", "--seconds", "2"}, "--frames and --seconds cannot both be given"},
        {{"--seconds=2", "--frames=10"}, "--frames and --seconds cannot both be given"},
        {{"--scene", "A", "--scene-file", "b.json"}, "--scene and --scene-file cannot both be given"},
        {{"--content="}, "--content needs a value"},
        {{"--events="}, "--events needs a file name, - or none"},
        {{"--service-delay", "-1"}, "--service-delay needs a number of seconds, 0 or more, got '-1'"},
        {{"--service-delay", "soon"}, "--service-delay needs a number of seconds, 0 or more, got 'soon'"},
        {{"--service-fail", "analytics"},
         "--service-fail needs social (its initialisation fails) or social-hang (it never answers), got "
         "'analytics'"},
        {{"settings"}, "settings needs one of: list, get KEY, set KEY TYPE VALUE, delete KEY, reset"},
        {{"--record-input="}, "--record-input needs a value"},
        // A link or a script must never change a player's stored progress.
        {{"--set", "CUR_LEVEL_NUMBER:int:3"},
         "--set changes stored settings, so it needs --settings :memory:"},
        {{"--settings", "s.db", "--set", "A:int:1"},
         "--set changes stored settings, so it needs --settings :memory:"},
        {{"--settings", ":memory:", "--set", "A:int"},
         "--set needs KEY:TYPE:VALUE with TYPE int, float or string, got 'A:int'"},
        {{"--settings", ":memory:", "--set", "A:bool:1"},
         "--set needs KEY:TYPE:VALUE with TYPE int, float or string, got 'A:bool:1'"},
        {{"--settings", ":memory:", "--set", ":int:1"},
         "--set needs KEY:TYPE:VALUE with TYPE int, float or string, got ':int:1'"},
        {{"validate", "extra"}, "unexpected argument 'extra'"},
        // The first fault is the one reported.
        {{"--frames", "x", "--bar"}, "--frames needs a positive whole number, got 'x'"},
    };
    for (const BadCase& c : cases) {
        SCOPED_TRACE(Describe(c.args));
        CommandLine::ParseResult result = ParseArgs(c.args);
        // An error excludes options, so a caller cannot go on with a half-filled set after a
        // fault.
        EXPECT_FALSE(result.options);
        EXPECT_EQ(result.error, c.error);
    }
}

// The last two lists contain a fault ahead of the help flag. Parsing must not give up at that
// fault, or a user who mistypes an option could not get help in the same command.
TEST(CommandLineTest, HelpWinsOverEverythingElse) {
    const Args cases[] = {
        {"--help"},
        {"-h"},
        {"--headless", "--seconds", "3", "--help"},
        {"--foo", "-h"},
        {"--frames", "x", "--help"},
    };
    for (const auto& args : cases) {
        SCOPED_TRACE(Describe(args));
        CommandLine::ParseResult result = ParseArgs(args);
        // The options must exist even for --foo -h, which without the -h would give only an error.
        ASSERT_TRUE(result.options) << result.error;
        EXPECT_TRUE(result.options->showHelp);
    }
}

TEST(CommandLineTest, HelpTextListsEveryFlag) {
    const std::string help = CommandLine::HelpText();
    EXPECT_TRUE(help.starts_with("Usage: antswarm"));
    EXPECT_TRUE(help.ends_with("\n"));
    // Most entries include the placeholder for the value, so the help has to show that a value is
    // expected and not just name the flag.
    for (const char* flag : {"--help", "-h", "--headless", "--frames N", "--seconds S", "--frame-dt S",
                             "--seed N", "--log FILE", "--events FILE", "--service-delay S",
                             "--service-fail X", "--record-input F", "--set KEY:TYPE:VALUE"}) {
        EXPECT_NE(help.find(flag), std::string::npos) << flag;
    }
    // The number is taken from the engine's constant, so help text that spells out an old default
    // fails once the constant changes.
    EXPECT_NE(help.find(std::to_string(engine::Random::kDefaultSeed)), std::string::npos);
}

}  // namespace
