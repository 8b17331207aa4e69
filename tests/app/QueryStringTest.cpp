/*
 * Checks how a web page's query string becomes command-line words, first by itself and then
 * through CommandLine::Parse. The query is split at '&', each part is decoded and "--" is put in
 * front, so the parser sees what a shell would have given it.
 */
#include "app/CommandLine.h"
#include "app/QueryString.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Words = std::vector<std::string>;

// The leading '?' is optional and empty parts are dropped, so "?a&&b&" gives two flags. "?log="
// keeps its '=', which tells an empty value from a bare flag.
TEST(QueryStringTest, EachPartBecomesAFlag) {
    const std::pair<const char*, Words> cases[] = {
        {"", {}},
        {"?", {}},
        {"?input=/tests/web/Level1.input.json&seconds=94",
         {"--input=/tests/web/Level1.input.json", "--seconds=94"}},
        {"headless&frames=5", {"--headless", "--frames=5"}},
        {"?a&&b&", {"--a", "--b"}},
        {"?log=", {"--log="}},
        // Decoded as a form is; a value that looks like a flag stays a value.
        {"?scene-file=my%20levels%2FA.scene.json&log=--odd+name",
         {"--scene-file=my levels/A.scene.json", "--log=--odd name"}},
        {"?set=Name:string:a%3Db&set=Gold:int:5", {"--set=Name:string:a=b", "--set=Gold:int:5"}},
        // A '%' without two hex digits is kept.
        {"?log=100%&seed=%4", {"--log=100%", "--seed=%4"}},
    };
    for (const auto& [query, words] : cases) {
        EXPECT_EQ(QueryString::ToArguments(query), words) << query;
    }
}

// The page parses its query like the command line, with the same messages.
TEST(QueryStringTest, TheCommandLineReadsTheArguments) {
    const auto parse = [](const char* query) {
        const Words words = QueryString::ToArguments(query);
        // The pointers in argv point into the strings of words, so words must stay alive and
        // unchanged until Parse returns.
        std::vector<const char*> argv{"antswarm"};
        for (const std::string& word : words) argv.push_back(word.c_str());
        return CommandLine::Parse(static_cast<int>(argv.size()), argv.data());
    };
    const CommandLine::ParseResult good =
        parse("?scene=Level1&input=/tests/web/Level1.input.json&seconds=94&settings=:memory:&set=A:int:1");
    ASSERT_TRUE(good.options) << good.error;
    EXPECT_EQ(good.options->scene, "Level1");
    EXPECT_EQ(good.options->inputFile, "/tests/web/Level1.input.json");
    EXPECT_EQ(good.options->seconds, 94.0);
    EXPECT_EQ(good.options->presetSettings.size(), 1u);

    EXPECT_EQ(parse("?scene=Level1&no-such-flag").error, "unknown option '--no-such-flag'");
    EXPECT_EQ(parse("?headless=1").error, "--headless takes no value, got '--headless=1'");
    // The same preset is accepted in the good query above, where settings=:memory: comes with it.
    EXPECT_EQ(parse("?set=A:int:1").error, "--set changes stored settings, so it needs --settings :memory:");
}

}  // namespace
