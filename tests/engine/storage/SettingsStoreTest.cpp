// What every store does, whatever is behind it: a store never opened, ":memory:", and a file
// (which is also closed and reopened between writing and reading, so each case checks that the
// file keeps it).
#include "engine/core/LogCapture.h"
#include "engine/storage/SettingsStore.h"
#include "tests/engine/storage/TempFolder.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <limits>
#include <memory>
#include <string>
#include <vector>

namespace {

using engine::SettingsStore;

enum class Backing { Unopened, Memory, File };

// Each TEST_P below runs three times, once for each backing, against a store that this fixture
// makes afresh. The log and the folder are declared before the store, and members are built in
// that order: the capture is in place when the store opens, and the folder exists when Make() asks
// it for a path. Destruction goes the other way, so the store is gone before its folder is
// removed.
class SettingsStoreTest : public ::testing::TestWithParam<Backing> {
protected:
    engine::LogCapture log;
    storagetest::TempFolder folder;
    std::unique_ptr<SettingsStore> store = Make();

    // Builds a store for the backing under test. It runs once while the fixture is constructed and
    // again from Reopen() for a file, where it opens the same path. The checks are EXPECT and not
    // ASSERT because a fatal assertion can only be used in a function that returns void.
    std::unique_ptr<SettingsStore> Make() {
        auto made = std::make_unique<SettingsStore>();
        if (GetParam() == Backing::Memory) {
            EXPECT_TRUE(made->Open(":memory:"));
        }
        if (GetParam() == Backing::File) {
            EXPECT_TRUE(made->Open(folder.File("settings.db")));
        }
        // An unopened store reaches this line without any call to Open().
        return made;
    }

    // Saves, and for a file starts over from what the file holds.
    void Reopen() {
        // Commit() has to succeed for each backing, also for a store that was never opened. A
        // failed ASSERT here leaves only Reopen(), and the test that called it goes on.
        ASSERT_TRUE(store->Commit());
        if (GetParam() != Backing::File) return;
        // The old store is destroyed before the new one opens the file. With a plain assignment
        // from Make() the two would be open on it together for a moment.
        store.reset();
        store = Make();
    }
};

TEST_P(SettingsStoreTest, EachKindReadsBackWhatWasWritten) {
    // The reads after Reopen() pass defaults that differ from the written values, so a lost key
    // cannot pass for a stored one: a missing "zero" would read as 1, not 0.
    store->SetInt("int_max", INT_MAX);
    store->SetInt("int_min", INT_MIN);
    store->SetInt("zero", 0);
    store->SetFloat("float", 0.1f);
    store->SetFloat("whole_float", 2.0f);
    store->SetString("string", "Red");
    store->SetString("empty", "");
    store->SetInt("", 5);  // the empty key is a key like any other
    Reopen();
    EXPECT_EQ(store->GetInt("int_max", 1), INT_MAX);
    EXPECT_EQ(store->GetInt("int_min", 1), INT_MIN);
    EXPECT_EQ(store->GetInt("zero", 1), 0);
    EXPECT_EQ(store->GetFloat("float", 1.0f), 0.1f);
    EXPECT_EQ(store->GetString("string", "x"), "Red");
    EXPECT_EQ(store->GetString("empty", "x"), "");
    EXPECT_TRUE(store->HasKey("empty"));
    EXPECT_EQ(store->GetInt("", 1), 5);
    // A whole float stays a float.
    ASSERT_NE(store->Find("whole_float"), nullptr);
    // The kind is checked as well as the value, because GetFloat() also accepts an int: a 2.0 that
    // came back as the integer 2 would go unnoticed there.
    EXPECT_EQ(store->Find("whole_float")->GetKind(), engine::SettingValue::Kind::Float);
    EXPECT_EQ(store->All().size(), 8u);
}

TEST_P(SettingsStoreTest, AbsentKeysGiveTheDefault) {
    store->SetInt("present", 1);
    Reopen();
    EXPECT_FALSE(store->HasKey("absent"));
    EXPECT_FALSE(store->HasKey("Present"));  // keys are case-sensitive
    EXPECT_EQ(store->GetInt("absent", -7), -7);
    EXPECT_EQ(store->GetFloat("absent", 2.5f), 2.5f);
    EXPECT_EQ(store->GetString("absent", "fallback"), "fallback");
    EXPECT_EQ(store->GetInt("absent"), 0);
    EXPECT_EQ(store->GetString("absent"), "");
    // Find() tells an absent key apart from one that holds its default, by returning a null
    // pointer.
    EXPECT_EQ(store->Find("absent"), nullptr);
}

TEST_P(SettingsStoreTest, ReadingAnotherKindConvertsOnlyIntToFloat) {
    store->SetInt("int", 7);
    store->SetFloat("float", 7.5f);
    store->SetString("string", "7");
    Reopen();
    struct Case {
        const char* key;
        int asInt;
        float asFloat;
        const char* asString;
    };
    // Each row holds one key and what the three getters must give for it; -1, -1.0f and "default"
    // are the defaults passed below, so they mean that the getter refused the kind. The int 7
    // reads as 7.0f, but 7.5f is not cut down to 7, and the string "7" is not parsed as a number.
    const Case cases[] = {
        {"int", 7, 7.0f, "default"},
        {"float", -1, 7.5f, "default"},
        {"string", -1, -1.0f, "7"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        // The key exists whatever kind is asked for, even where the getter falls back to its
        // default.
        EXPECT_TRUE(store->HasKey(c.key));
        EXPECT_EQ(store->GetInt(c.key, -1), c.asInt);
        EXPECT_EQ(store->GetFloat(c.key, -1.0f), c.asFloat);
        EXPECT_EQ(store->GetString(c.key, "default"), c.asString);
    }
}

TEST_P(SettingsStoreTest, TheLastWriteDecidesTheKind) {
    store->SetInt("key", 3);
    store->SetString("key", "three");
    Reopen();
    // The string has replaced the int 3 completely: the int getter gives its default, not the
    // older value.
    EXPECT_EQ(store->GetInt("key", -1), -1);
    EXPECT_EQ(store->GetString("key"), "three");
    // This time the key was already saved as a string, so the commit has to change the kind of an
    // existing entry.
    store->SetFloat("key", 3.0f);
    Reopen();
    EXPECT_EQ(store->GetString("key", "none"), "none");
    EXPECT_EQ(store->GetFloat("key"), 3.0f);
}

TEST_P(SettingsStoreTest, DeleteKeyAndDeleteAll) {
    store->SetInt("a", 1);
    store->SetFloat("b", 2.0f);
    store->SetString("c", "3");
    Reopen();
    EXPECT_TRUE(store->DeleteKey("b"));
    // The result tells whether there was something to delete, so the second call gives false. The
    // key is checked both before and after Reopen(), since a deletion could work in memory and
    // still not reach the file.
    EXPECT_FALSE(store->DeleteKey("b"));
    EXPECT_FALSE(store->HasKey("b"));
    Reopen();
    EXPECT_FALSE(store->HasKey("b"));
    EXPECT_TRUE(store->HasKey("a"));
    EXPECT_TRUE(store->HasKey("c"));

    store->DeleteAll();
    EXPECT_TRUE(store->All().empty());
    store->SetInt("after", 4);  // written in the same frame as the reset: kept
    Reopen();
    EXPECT_EQ(store->All().size(), 1u);
    EXPECT_EQ(store->GetInt("after"), 4);
}

TEST_P(SettingsStoreTest, DeletingByPrefixTakesOnlyTheKeysThatBeginWithIt) {
    // Only "1_a", "1_b_X" and "1_" begin with "1_", which makes the count of 3 below. "1" is
    // shorter than the prefix, while "12_a" and "10_a" differ from it in their second character.
    // Those two would be caught if the prefix went into an SQL LIKE pattern as it is, where an
    // underscore matches any character.
    for (const char* key : {"1_a", "1_b_X", "1_", "1", "12_a", "0_z", "10_a", "2_a"}) store->SetInt(key, 1);
    Reopen();
    EXPECT_EQ(store->DeleteKeysStartingWith("1_"), 3u);
    EXPECT_EQ(store->DeleteKeysStartingWith("1_"), 0u);
    EXPECT_EQ(store->DeleteKeysStartingWith("9_"), 0u);
    Reopen();
    std::vector<std::string> left;
    for (const auto& [key, value] : store->All()) left.push_back(key);
    // The comparison also fixes the order in which All() gives the keys: character by character,
    // so "10_a" and "12_a" come before "2_a".
    EXPECT_EQ(left, (std::vector<std::string>{"0_z", "1", "10_a", "12_a", "2_a"}));
}

TEST_P(SettingsStoreTest, DeletingAndWritingAgainInOneFrameKeepsTheNewValue) {
    store->SetInt("key", 1);
    Reopen();
    store->DeleteKey("key");
    store->SetString("key", "back");
    Reopen();
    EXPECT_EQ(store->GetString("key"), "back");
    // The reverse order within one frame: the value 2 is written and deleted before a commit, and
    // the deletion must also remove the "back" saved earlier.
    store->SetInt("key", 2);
    store->DeleteKey("key");
    Reopen();
    EXPECT_FALSE(store->HasKey("key"));
}

TEST_P(SettingsStoreTest, NaNIsRefusedAndReported) {
    store->SetFloat("speed", 1.5f);
    // The refused write leaves the earlier 1.5f in place and logs one error that names the key.
    // SQLite would store a NaN as NULL, so it could not be read back as a float.
    store->SetFloat("speed", std::numeric_limits<float>::quiet_NaN());
    EXPECT_EQ(log.Count(engine::Log::Level::Error), 1u);
    EXPECT_TRUE(log.Contains("speed"));
    Reopen();
    EXPECT_EQ(store->GetFloat("speed"), 1.5f);
    // A refused value is reported in the log only; it does not count as an error of the store
    // itself.
    EXPECT_TRUE(store->LastError().empty());
}

TEST_P(SettingsStoreTest, OnlyAFileIsPersistent) {
    EXPECT_EQ(store->IsPersistent(), GetParam() == Backing::File);
    // A store that was never opened has not failed to open, so this holds for the unopened backing
    // too.
    EXPECT_FALSE(store->OpenFailed());
    EXPECT_TRUE(store->LastError().empty());
    EXPECT_EQ(log.Count(engine::Log::Level::Error), 0u);
}

INSTANTIATE_TEST_SUITE_P(Backings, SettingsStoreTest,
                         ::testing::Values(Backing::Unopened, Backing::Memory, Backing::File),
                         [](const auto& info) {
                             switch (info.param) {
                                 case Backing::Unopened:
                                     return "Unopened";
                                 case Backing::Memory:
                                     return "Memory";
                                 case Backing::File:
                                     return "File";
                             }
                             // Reached only by a value outside the enum; it gives the function a
                             // result on every path.
                             return "Unknown";
                         });

}  // namespace
