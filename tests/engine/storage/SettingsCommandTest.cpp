// `antswarm settings ...` against a store: what it prints, what it changes, how it exits.
#include "engine/core/BitCast.h"
#include "engine/core/LogCapture.h"
#include "engine/storage/SettingsCommand.h"
#include "tests/engine/storage/SqliteProbe.h"
#include "tests/engine/storage/TempFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <thread>
#include <cfloat>
#include <cstdint>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

namespace {

using engine::SettingsCommand;
using engine::SettingsStore;

// What `list` prints for a store filled by Seed, so the two must change together. Each row is key,
// kind and value with tabs between them, in byte order of the keys: '1', 'C', 'R', 't'. A tab,
// newline or backslash inside a key or value is written as an escape, which keeps every row on one
// line with two separating tabs.
const std::string kSeededList =
    "1_Player_Pos_X\tfloat\t2.5\n"
    "CUR_LEVEL_NUMBER\tint\t3\n"
    "Red_SKIN\tstring\tRed\n"
    "tab\\tkey\tstring\ttwo\\nlines \\\\ done\n";

// Commits at the end, so anything still pending after a command was left there by that command.
void Seed(SettingsStore& store) {
    store.SetFloat("1_Player_Pos_X", 2.5f);
    store.SetInt("CUR_LEVEL_NUMBER", 3);
    store.SetString("Red_SKIN", "Red");
    store.SetString("tab\tkey", "two\nlines \\ done");
    store.Commit();
}

// The list with the line of `key` taken out, if it has one.
std::string Without(const std::string& list, const std::string& key) {
    // The tab after the key keeps it from matching a longer key that merely begins the same way. A
    // key that is not in the list, such as "coins", gives the list back unchanged.
    const std::size_t start = list.find(key + "\t");
    if (start == std::string::npos) return list;
    // Skips past the newline as well, so the lines on either side join up without a blank one
    // between them.
    return list.substr(0, start) + list.substr(list.find('\n', start) + 1);
}

// Puts lines in the byte order expected of `list`. Capitals sort before small letters, so a
// "coins" row lands between "Red_SKIN" and "tab\tkey".
std::string SortedLines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(line + "\n");
    std::sort(lines.begin(), lines.end());
    std::string out;
    for (const std::string& line : lines) out += line;
    return out;
}

struct Outcome {
    int code;
    std::string out, err;
};

// Runs the command inside the test with string streams in place of the standard ones, so the exit
// code and both outputs can be checked apart.
Outcome Command(SettingsStore& store, const std::vector<std::string>& args) {
    std::ostringstream out, err;
    const int code = SettingsCommand::Run(args, store, out, err);
    return {code, out.str(), err.str()};
}

// Reads the contents through the command itself; the exit code and error text of that run are
// dropped.
std::string List(SettingsStore& store) { return Command(store, {"list"}).out; }

struct Case {
    std::vector<std::string> args;
    int code;
    std::string out;
    std::string errHas;               // part of what it writes to standard error; empty: nothing
    // An empty string is not the same as none: it says the store did change but gained no line, as
    // after `delete` and `reset`.
    std::optional<std::string> list;  // `list` afterwards; none: unchanged
};

TEST(SettingsCommandTest, ArgumentListsAndWhatTheyDo) {
    // Exit code 2 goes with arguments that are wrong in themselves, 1 with a key that does not
    // exist. The int rows sit on the edge of 32 bits: -2147483648 is taken, 2147483648 is refused.
    // For floats 1e39 is refused because FLT_MAX is about 3.4e38.
    const Case cases[] = {
        {{"list"}, 0, kSeededList, "", {}},
        {{"get", "CUR_LEVEL_NUMBER"}, 0, "3\n", "", {}},
        {{"get", "1_Player_Pos_X"}, 0, "2.5\n", "", {}},
        {{"get", "tab\tkey"}, 0, "two\nlines \\ done\n", "", {}},  // get prints the value as it is
        {{"get", "nope"}, 1, "", "no setting 'nope'", {}},
        {{"set", "coins", "int", "42"}, 0, "", "", "coins\tint\t42\n"},
        {{"set", "coins", "int", "-2147483648"}, 0, "", "", "coins\tint\t-2147483648\n"},
        {{"set", "coins", "int", "+7"}, 0, "", "", "coins\tint\t7\n"},
        {{"set", "coins", "int", "2147483648"}, 2, "", "'2147483648' is not an int", {}},
        {{"set", "coins", "int", "4.5"}, 2, "", "is not an int", {}},
        {{"set", "coins", "int", " 1"}, 2, "", "is not an int", {}},
        {{"set", "coins", "int", ""}, 2, "", "is not an int", {}},
        {{"set", "coins", "int", "0x10"}, 2, "", "is not an int", {}},
        {{"set", "speed", "float", "0.1"}, 0, "", "", "speed\tfloat\t0.1\n"},
        {{"set", "speed", "float", "-3"}, 0, "", "", "speed\tfloat\t-3\n"},
        {{"set", "speed", "float", "1e-3"}, 0, "", "", "speed\tfloat\t0.001\n"},
        {{"set", "speed", "float", "inf"}, 2, "", "'inf' is not a float", {}},
        {{"set", "speed", "float", "nan"}, 2, "", "'nan' is not a float", {}},
        {{"set", "speed", "float", "1e39"}, 2, "", "is not a float", {}},
        {{"set", "speed", "float", "1.5x"}, 2, "", "is not a float", {}},
        {{"set", "name", "string", ""}, 0, "", "", "name\tstring\t\n"},
        {{"set", "name", "string", "'; DROP TABLE settings; --"},
         0,
         "",
         "",
         "name\tstring\t'; DROP TABLE settings; --\n"},
        {{"set", "CUR_LEVEL_NUMBER", "string", "three"}, 0, "", "", "CUR_LEVEL_NUMBER\tstring\tthree\n"},
        {{"set", "coins", "bool", "1"}, 2, "", "unknown type 'bool' (expected int, float or string)", {}},
        {{"set", "coins", "int"}, 2, "", "set takes KEY TYPE VALUE", {}},
        {{"delete", "Red_SKIN"}, 0, "", "", ""},
        {{"delete", "nope"}, 1, "", "no setting 'nope'", {}},
        {{"reset"}, 0, "", "", ""},
        {{}, 2, "", "usage:", {}},
        {{"frobnicate"}, 2, "", "unknown command 'frobnicate'", {}},
        {{"list", "extra"}, 2, "", "list takes no arguments", {}},
        {{"get"}, 2, "", "get takes KEY", {}},
        {{"reset", "now"}, 2, "", "reset takes no arguments", {}},
    };
    // Every row gets a newly seeded store, so no row depends on what an earlier one changed.
    for (const Case& c : cases) {
        // Names the row in failure messages, for instance [set][coins][int][42]; the brackets make
        // empty and blank arguments visible.
        std::string name;
        for (const std::string& arg : c.args) name += "[" + arg + "]";
        SCOPED_TRACE(name);
        // Declared before the store, so it is still in place while the store is being destroyed.
        engine::LogCapture log;
        SettingsStore store;
        ASSERT_TRUE(store.Open(":memory:"));
        Seed(store);
        const Outcome got = Command(store, c.args);
        EXPECT_EQ(got.code, c.code);
        EXPECT_EQ(got.out, c.out);
        if (c.errHas.empty()) {
            EXPECT_EQ(got.err, "");
        } else {
            EXPECT_NE(got.err.find(c.errHas), std::string::npos) << got.err;
        }
        // Holds for refused commands too: a `set` either commits before it returns or leaves
        // nothing waiting.
        EXPECT_FALSE(store.HasPendingWrites());
        // What changed: a `set` shows up as its own line among the seeded ones.
        const std::string after = List(store);
        // The row with no arguments at all has no expected list and ends here, which is why the
        // branches below can read args[0].
        if (!c.list) {
            EXPECT_EQ(after, kSeededList);
        } else if (c.args[0] == "set") {
            // Takes out the key's old line, if any, adds the new one and sorts. Setting
            // CUR_LEVEL_NUMBER to the string "three" must therefore replace the int row and not
            // add a second one.
            EXPECT_EQ(after, SortedLines(Without(kSeededList, c.args[1]) + *c.list));
        } else {
            // For `delete` the expected list is the seeded one less Red_SKIN; for `reset` it is
            // empty. The key is fixed here, so a row that deletes another existing key needs this
            // line changed as well.
            EXPECT_EQ(after, *c.list + (c.args[0] == "delete" ? Without(kSeededList, "Red_SKIN") : ""));
        }
    }
}

TEST(SettingsCommandTest, AFloatPrintedByGetSetsTheSameFloat) {
    // Values that a careless text form would lose: fractions with no exact binary form, the sign
    // of zero, and both ends of the normal range.
    const float values[] = {0.1f, 1.0f / 3.0f, -0.0f, FLT_MAX, FLT_MIN, 16777216.0f, 1e-7f};
    // Never opened, so the values live in memory only, and `set` still exits with 0.
    SettingsStore store;
    for (float value : values) {
        store.SetFloat("f", value);
        const std::string text = Command(store, {"get", "f"}).out;
        // `get` ends its output with a newline, which has to come off first: "0.1\n" is passed on
        // as "0.1".
        ASSERT_EQ(Command(store, {"set", "g", "float", text.substr(0, text.size() - 1)}).code, 0) << text;
        // Compares bits because -0.0f == 0.0f is true and would hide a lost sign.
        EXPECT_EQ(engine::BitCast<std::uint32_t>(store.GetFloat("g")), engine::BitCast<std::uint32_t>(value))
            << text;
    }
}

TEST(SettingsCommandTest, ChangesAreOnDiskWhenItReturns) {
    storagetest::TempFolder folder;
    const std::string path = folder.File("settings.db");
    {
        SettingsStore store;
        ASSERT_TRUE(store.Open(path));
        EXPECT_EQ(Command(store, {"set", "CUR_LEVEL_NUMBER", "int", "9"}).code, 0);
        EXPECT_FALSE(store.HasPendingWrites());
        // Opened while the first store is still alive, so the value must have been written by the
        // command and not by the first store's destructor.
        SettingsStore other;  // as a second `antswarm settings` would see it
        ASSERT_TRUE(other.Open(path));
        EXPECT_EQ(other.GetInt("CUR_LEVEL_NUMBER"), 9);
    }
}

TEST(SettingsCommandTest, ASetWaitsForAnotherWriterAndSaysWhenTheChangeWasNotSaved) {
    storagetest::TempFolder folder;
    const std::string path = folder.File("settings.db");
    SettingsStore store;
    ASSERT_TRUE(store.Open(path));
    storagetest::SqliteProbe game(path);  // holds the write lock as a game's commit would
    // BEGIN IMMEDIATE takes SQLite's write lock at once, though nothing is written, so the store's
    // commit has to wait for it.
    ASSERT_TRUE(game.Execute("BEGIN IMMEDIATE"));

    // Nobody lets go of the lock during this call, so the wait runs out and the command exits with
    // 1.
    const Outcome refused = Command(store, {"set", "k", "int", "1"});
    EXPECT_EQ(refused.code, 1);
    EXPECT_NE(refused.err.find("the change was not saved"), std::string::npos) << refused.err;
    EXPECT_FALSE(store.HasPendingWrites()) << "nothing is left to be tried again at exit";

    // A lock let go within the wait is waited for.
    std::thread release([&] {
        // Must stay shorter than the time the command is willing to wait, and long enough that the
        // `set` below meets the lock.
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        game.Execute("COMMIT");
    });
    const Outcome saved = Command(store, {"set", "k", "int", "2"});
    // Joined before anything else can leave the test: destroying a thread that is still joinable
    // ends the program, and the thread uses `game` by reference.
    release.join();
    EXPECT_EQ(saved.code, 0) << saved.err;
    SettingsStore other;
    ASSERT_TRUE(other.Open(path));
    // The value is 2, from the second `set`; the refused 1 never shows up.
    EXPECT_EQ(other.GetInt("k"), 2);
}

TEST(SettingsCommandTest, ADamagedStoreIsReportedAndLeftAlone) {
    engine::LogCapture log;
    storagetest::TempFolder folder;
    const std::string path = folder.File("settings.db");
    // One repeated byte for 4096 bytes, so the file lacks the header that SQLite databases start
    // with.
    storagetest::WriteBytes(path, std::string(4096, '\x7f'));
    SettingsStore store;
    // The result is ignored on purpose: the open fails, and the commands below have to say so
    // themselves.
    store.Open(path);
    // Reading commands fail just as changing ones do, with the file's path in the message, where
    // an empty list or a missing key would hide the damage.
    for (const std::vector<std::string>& args : std::vector<std::vector<std::string>>{
             {"list"}, {"get", "k"}, {"set", "k", "int", "1"}, {"delete", "k"}, {"reset"}}) {
        const Outcome got = Command(store, args);
        EXPECT_EQ(got.code, 1) << args[0];
        EXPECT_EQ(got.out, "");
        EXPECT_NE(got.err.find(path), std::string::npos) << got.err;
    }
    // A wrong command is still a wrong command.
    EXPECT_EQ(Command(store, {"set", "k", "bool", "1"}).code, 2);
    // Checked after `set`, `delete` and `reset` have all been tried, so none of them replaced the
    // file with a new store.
    EXPECT_EQ(storagetest::ReadBytes(path), std::string(4096, '\x7f'));
}

}  // namespace
