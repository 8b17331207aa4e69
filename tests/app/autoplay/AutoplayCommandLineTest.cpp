/*
 * Checks how command-line flags for the autoplay bot are parsed: accepted ones by the options they
 * yield, rejected ones by the exact error text, with both tests going through one helper that
 * builds the argument list.
 */
#include "app/CommandLine.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

CommandLine::ParseResult Parse(std::vector<const char*> args) {
    // The program name takes the argv[0] slot, so each case lists only its flags; `args` is a
    // copy, so the caller's list stays as it was.
    args.insert(args.begin(), "antswarm");
    return CommandLine::Parse(static_cast<int>(args.size()), args.data());
}

TEST(AutoplayCommandLineTest, TheBotsFlagsAreRead) {
    const CommandLine::ParseResult plain = Parse({"--autoplay"});
    // ASSERT rather than EXPECT, as the lines below dereference `options`, which a failed parse
    // leaves empty.
    ASSERT_TRUE(plain.options) << plain.error;
    EXPECT_TRUE(plain.options->autoplay);
    EXPECT_FALSE(plain.options->autoplayLevels);
    EXPECT_FALSE(plain.options->autoplayStuckSeconds);

    // One value follows as its own argument and the other is joined with '=', so both spellings
    // are covered.
    const CommandLine::ParseResult full =
        Parse({"--autoplay", "--autoplay-levels", "4", "--autoplay-stuck=12.5"});
    ASSERT_TRUE(full.options) << full.error;
    EXPECT_EQ(full.options->autoplayLevels, 4);
    EXPECT_EQ(full.options->autoplayStuckSeconds, 12.5);
}

TEST(AutoplayCommandLineTest, WrongUsesNameTheFault) {
    const std::pair<std::vector<const char*>, std::string> cases[] = {
        {{"--autoplay", "--autoplay-levels", "0"},
         "--autoplay-levels needs a positive whole number, got '0'"},
        {{"--autoplay", "--autoplay-stuck", "-2"},
         "--autoplay-stuck needs a positive number of seconds, got '-2'"},
        {{"--autoplay-levels", "2"}, "--autoplay-levels and --autoplay-stuck need --autoplay"},
        {{"--autoplay", "--input", "walk.json"},
         "--autoplay plays its own input; it cannot be given with --input"},
        {{"--autoplay=yes"}, "--autoplay takes no value, got '--autoplay=yes'"},
    };
    // Messages are compared whole, so rewording one in the parser means changing it here too.
    for (const auto& [args, error] : cases) {
        const CommandLine::ParseResult result = Parse(args);
        EXPECT_FALSE(result.options) << error;
        EXPECT_EQ(result.error, error);
    }
}

}  // namespace
