// A store kept in a file: what reaches the disk, and when.
#include "engine/core/BitCast.h"
#include "engine/core/LogCapture.h"
#include "engine/storage/SettingsStore.h"
#include "tests/engine/storage/SqliteProbe.h"
#include "tests/engine/storage/TempFolder.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <limits>
#include <optional>
#include <string>
#include <vector>

namespace {

using engine::SettingsStore;

class SettingsFileTest : public ::testing::Test {
protected:
    engine::LogCapture log;
    storagetest::TempFolder folder;
    // Depends on `folder`, which therefore has to come first among the members.
    std::string path = folder.File("settings.db");
};

TEST_F(SettingsFileTest, KeysAndValuesThatLookLikeSqlAreKeptVerbatim) {
    // Each text serves as key and as value. The one with a NUL inside is given its length, 10,
    // because a string built from the bare literal would stop after "nul".
    const std::vector<std::string> texts = {
        "'; DROP TABLE settings; --",
        "\"; DELETE FROM settings; --",
        "it's",
        "?1",
        ":key",
        "%s%n",
        "key with spaces",
        "tab\tand\nnewline",
        "\xC3\xA9l\xC3\xA8ve \xF0\x9F\x90\x9C",  // élève 🐜
        std::string("nul\0inside", 10),
        std::string(10000, 'k'),
    };
    {
        SettingsStore store;
        ASSERT_TRUE(store.Open(path));
        for (const std::string& text : texts) {
            store.SetString(text, text);
            // A second row per text, of another kind, whose key differs only in its ending.
            store.SetInt(text + "#n", 1);
        }
    }
    SettingsStore reopened;
    ASSERT_TRUE(reopened.Open(path));
    // 11 texts with two rows each make 22; two keys folded into one would lower the count.
    EXPECT_EQ(reopened.All().size(), texts.size() * 2);
    for (const std::string& text : texts) {
        // The default "absent" is none of the texts, so a missing key cannot pass for one that was
        // read back.
        EXPECT_EQ(reopened.GetString(text, "absent"), text) << text;
        EXPECT_EQ(reopened.GetInt(text + "#n"), 1) << text;
    }
    storagetest::SqliteProbe probe(path);
    auto rows = probe.Rows();
    ASSERT_TRUE(rows);
    // Counts the rows in the file itself, which also shows that the table outlived the texts that
    // speak of dropping it.
    EXPECT_EQ(rows->size(), texts.size() * 2);
}

std::string Key(std::size_t i) { return std::string("f").append(std::to_string(i)); }

TEST_F(SettingsFileTest, FloatsComeBackBitForBit) {
    // Includes values that decimal text or rounding tends to spoil. 16777217 is one more than a
    // float can count exactly, so the literal already holds 16777216, and that is what must come
    // back.
    const float values[] = {0.1f,
                            1.0f / 3.0f,
                            -0.0f,
                            16777217.0f,
                            std::numeric_limits<float>::denorm_min(),
                            FLT_MIN,
                            FLT_MAX,
                            -FLT_MAX,
                            std::numeric_limits<float>::infinity(),
                            -std::numeric_limits<float>::infinity(),
                            123456.789f};
    {
        SettingsStore store;
        ASSERT_TRUE(store.Open(path));
        for (std::size_t i = 0; i < std::size(values); ++i) store.SetFloat(Key(i), values[i]);
    }
    SettingsStore reopened;
    ASSERT_TRUE(reopened.Open(path));
    for (std::size_t i = 0; i < std::size(values); ++i) {
        // 42 is not among the values, so a lost key shows up as a mismatch.
        const float read = reopened.GetFloat(Key(i), 42.0f);
        EXPECT_EQ(engine::BitCast<std::uint32_t>(read), engine::BitCast<std::uint32_t>(values[i])) << values[i];
    }
}

TEST_F(SettingsFileTest, TheFileKeepsEachKindApart) {
    {
        SettingsStore store;
        ASSERT_TRUE(store.Open(path));
        // The same number in three kinds: the file has to keep 2, 2.0 and "2" apart by column kind
        // and by SQLite's own storage type.
        store.SetInt("i", 2);
        store.SetFloat("f", 2.0f);
        store.SetString("s", "2");
    }
    storagetest::SqliteProbe probe(path);
    auto rows = probe.Rows();
    ASSERT_TRUE(rows);
    EXPECT_EQ(rows->at("i").kind, "int");
    EXPECT_EQ(rows->at("i").type, "integer");
    EXPECT_EQ(rows->at("f").kind, "float");
    EXPECT_EQ(rows->at("f").type, "real");
    EXPECT_EQ(rows->at("s").kind, "string");
    EXPECT_EQ(rows->at("s").type, "text");
    // WAL mode is recorded in the database file, so the probe's separate connection sees it too.
    EXPECT_EQ(probe.Text("PRAGMA journal_mode"), "wal");
}

TEST_F(SettingsFileTest, WritesReachTheFileOnlyAtCommit) {
    SettingsStore store;
    ASSERT_TRUE(store.Open(path));
    // A second connection, which sees only what has been committed.
    storagetest::SqliteProbe probe(path);

    store.SetInt("level", 3);
    EXPECT_EQ(store.GetInt("level"), 3);  // seen at once
    EXPECT_FALSE(probe.Find("level"));
    EXPECT_TRUE(store.HasPendingWrites());
    ASSERT_TRUE(store.Commit());
    EXPECT_FALSE(store.HasPendingWrites());
    ASSERT_TRUE(probe.Find("level"));
    EXPECT_EQ(probe.Find("level")->value, "3");

    store.DeleteKey("level");
    // A deletion waits for the commit just as a new value does.
    EXPECT_TRUE(probe.Find("level"));
    ASSERT_TRUE(store.Commit());
    EXPECT_FALSE(probe.Find("level"));

    store.SetInt("a", 1);
    store.SetInt("b", 2);
    ASSERT_TRUE(store.Commit());
    store.DeleteAll();
    store.SetInt("c", 3);
    // The file still has a and b, although the store has already dropped them.
    EXPECT_EQ(probe.Rows()->size(), 2u);
    ASSERT_TRUE(store.Commit());
    auto rows = probe.Rows();
    ASSERT_TRUE(rows);
    // One commit carries both the DeleteAll and the later write, in that order: c survives because
    // it was set after the clearing.
    EXPECT_EQ(rows->size(), 1u);
    EXPECT_EQ(rows->count("c"), 1u);
}

TEST_F(SettingsFileTest, WritingTheSameValueAgainLeavesNothingToSave) {
    SettingsStore store;
    ASSERT_TRUE(store.Open(path));
    store.SetFloat("x", 1.5f);
    ASSERT_TRUE(store.Commit());
    // Compared with the value the store already holds, so repeating it costs no transaction.
    store.SetFloat("x", 1.5f);
    EXPECT_FALSE(store.HasPendingWrites());
    store.SetInt("x", 1);  // another kind is another value
    EXPECT_TRUE(store.HasPendingWrites());
}

TEST_F(SettingsFileTest, OpenMakesTheMissingFolders) {
    const std::string deep = folder.File("a/b/c/settings.db");
    SettingsStore store;
    ASSERT_TRUE(store.Open(deep));
    EXPECT_TRUE(store.IsPersistent());
    store.SetInt("k", 1);
    ASSERT_TRUE(store.Commit());
    EXPECT_TRUE(std::filesystem::exists(deep));
}

TEST_F(SettingsFileTest, ASaveThatCannotHappenNowIsKeptAndTriedAgain) {
    SettingsStore store;
    ASSERT_TRUE(store.Open(path));
    storagetest::SqliteProbe other(path);
    // Holds the write lock until the COMMIT further down, so every save in between fails.
    ASSERT_TRUE(other.Execute("BEGIN EXCLUSIVE"));  // another process is writing

    store.SetInt("kept", 1);
    EXPECT_FALSE(store.Commit());
    EXPECT_NE(store.LastError().find(path), std::string::npos);
    // Added to the write that is still waiting; the next successful commit has to save both.
    store.SetInt("also", 2);
    EXPECT_FALSE(store.Commit());
    EXPECT_EQ(log.Count(engine::Log::Level::Error), 1u);  // once, not every frame
    EXPECT_EQ(store.GetInt("kept"), 1);

    ASSERT_TRUE(other.Execute("COMMIT"));
    // The same store recovers without being opened again, and its last error is cleared.
    EXPECT_TRUE(store.Commit());
    EXPECT_TRUE(store.LastError().empty());
    EXPECT_TRUE(store.IsPersistent());
    ASSERT_TRUE(other.Find("kept"));
    ASSERT_TRUE(other.Find("also"));
}

TEST_F(SettingsFileTest, CommitListenerHearsOfEverySaveThatReachedTheFile) {
    int saves = 0;
    SettingsStore store;
    // Set before Open, and expected to stay in force once a file is opened.
    store.SetCommitListener([&] { ++saves; });
    store.SetInt("in memory", 1);
    store.Commit();
    EXPECT_EQ(saves, 0) << "nothing reached a file";

    ASSERT_TRUE(store.Open(path));
    // Succeeds with nothing to do: the key set before Open does not count as a pending write for
    // the file.
    EXPECT_TRUE(store.Commit());
    EXPECT_EQ(saves, 0) << "nothing to save";
    store.SetInt("a", 1);
    store.SetInt("b", 2);
    ASSERT_TRUE(store.Commit());
    EXPECT_EQ(saves, 1) << "one transaction, one save";

    storagetest::SqliteProbe other(path);
    ASSERT_TRUE(other.Execute("BEGIN EXCLUSIVE"));
    store.SetInt("a", 3);
    EXPECT_FALSE(store.Commit());
    EXPECT_EQ(saves, 1) << "a failed commit saved nothing";
    ASSERT_TRUE(other.Execute("COMMIT"));
    ASSERT_TRUE(store.Commit());
    // The value kept from the failed commit is reported once, when it finally reaches the file.
    EXPECT_EQ(saves, 2);

    // A null listener switches the calls off; the save below still succeeds.
    store.SetCommitListener(nullptr);
    store.SetInt("a", 4);
    ASSERT_TRUE(store.Commit());
    EXPECT_EQ(saves, 2);
}

TEST_F(SettingsFileTest, OpeningAnotherFileSavesThePendingWritesFirst) {
    SettingsStore store;
    ASSERT_TRUE(store.Open(path));
    store.SetInt("first", 1);
    ASSERT_TRUE(store.Open(folder.File("other.db")));
    // The first file's values are not carried over into the second.
    EXPECT_FALSE(store.HasKey("first"));
    storagetest::SqliteProbe probe(path);
    // The store is still alive here, so it was the second Open that saved the write and not the
    // destructor.
    EXPECT_TRUE(probe.Find("first"));
}

// Restores one environment variable when it goes.
class ScopedEnv {
public:
    // A null value unsets the variable for the scope. Only the name's pointer is kept, so it must
    // outlive this object, as a literal does. The old value is copied before the change, because
    // setenv may invalidate what getenv returned.
    ScopedEnv(const char* name, const char* value) : name_(name) {
        if (const char* old = std::getenv(name)) old_ = old;
        if (value != nullptr)
            setenv(name, value, 1);
        else
            unsetenv(name);
    }
    // A variable that did not exist before is removed again, and not left behind as an empty one.
    ~ScopedEnv() {
        if (old_)
            setenv(name_, old_->c_str(), 1);
        else
            unsetenv(name_);
    }

private:
    const char* name_;
    std::optional<std::string> old_;
};

TEST(SettingsDefaultPathTest, FollowsXdgDataHomeThenHome) {
    struct Case {
        const char* xdg;
        const char* expected;
    };
    // Unset, empty and relative all fall back to the folder under HOME; only an absolute path is
    // used.
    const Case cases[] = {
        {"/data/me", "/data/me/antswarm/settings.db"},
        {nullptr, "/home/ant/.local/share/antswarm/settings.db"},
        {"", "/home/ant/.local/share/antswarm/settings.db"},
        {"relative/dir", "/home/ant/.local/share/antswarm/settings.db"},  // relative ones do not count
    };
    ScopedEnv home("HOME", "/home/ant");
    for (const Case& c : cases) {
        // Made anew on each pass and undone at its end, while HOME stays set for the whole loop.
        ScopedEnv xdg("XDG_DATA_HOME", c.xdg);
        // The message needs its own text for the unset case, since a null char pointer must not be
        // streamed.
        EXPECT_EQ(SettingsStore::DefaultPath(), c.expected) << (c.xdg ? c.xdg : "(unset)");
    }
}

}  // namespace
