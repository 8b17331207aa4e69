// A file that cannot be used is reported once, never written to, and the game plays on defaults.
#include "engine/core/LogCapture.h"
#include "engine/storage/SettingsStore.h"
#include "tests/engine/storage/SqliteProbe.h"
#include "tests/engine/storage/TempFolder.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <random>
#include <string>

namespace {

using engine::SettingsStore;
using storagetest::ReadBytes;
using storagetest::SqliteProbe;
using storagetest::WriteBytes;

// The fixed seed gives the same bytes on every run, so a failure can be repeated.
std::string RandomBytes(std::size_t count) {
    std::mt19937 random(1234);
    std::string bytes(count, '\0');
    for (char& c : bytes) c = static_cast<char>(random());
    return bytes;
}

// A good store with enough rows to span many pages, folded into the main file.
void MakeGoodStore(const std::string& path) {
    SettingsStore store;
    store.Open(path);
    // There is no Commit here: the store saves its pending writes when it is destroyed at the end
    // of the function. 500 values of 100 bytes come to about 50 KB.
    for (int i = 0; i < 500; ++i) store.SetString("key_" + std::to_string(i), std::string(100, 'v'));
}

void Truncate(const std::string& path) {
    MakeGoodStore(path);
    // Half the file keeps the header at its start but loses pages that it refers to, so this is
    // expected to be reported as damaged and not as something other than a database.
    std::filesystem::resize_file(path, std::filesystem::file_size(path) / 2);
}

// A sound SQLite file with a table of its own, which must be turned away without being called
// damaged.
void ForeignDatabase(const std::string& path) {
    SqliteProbe probe(path);
    probe.Execute("CREATE TABLE scores (name TEXT, points INTEGER); INSERT INTO scores VALUES ('ant', 3)");
}

void NewerLayout(const std::string& path) {
    MakeGoodStore(path);
    // The probe is a temporary, closed at the end of this statement, before the test reads the
    // file.
    SqliteProbe(path).Execute("PRAGMA user_version = 2");
}

// Sets an application id and layout version 1 along with the table, which leaves the columns as
// the thing to object to: there are two, where a settings row has three.
void WrongColumns(const std::string& path) {
    SqliteProbe probe(path);
    probe.Execute(
        "CREATE TABLE settings (key TEXT PRIMARY KEY, value); PRAGMA application_id = 1095652435;"
        "PRAGMA user_version = 1; INSERT INTO settings VALUES ('k', 1)");
}

void RowOfTheWrongType(const std::string& path) {
    MakeGoodStore(path);
    SqliteProbe probe(path);
    probe.Execute("PRAGMA ignore_check_constraints = 1; INSERT INTO settings VALUES ('bad', 'int', 'seven')");
}

struct Damage {
    const char* name;
    // Creates the unusable file at the given path, and must close it again before returning.
    std::function<void(const std::string&)> make;
    const char* says;  // part of the reported problem
};

class SettingsDamageTest : public ::testing::TestWithParam<Damage> {
protected:
    engine::LogCapture log;
    storagetest::TempFolder folder;
    // Built from `folder`, so it has to be declared after it.
    std::string path = folder.File("settings.db");
};

TEST_P(SettingsDamageTest, IsReportedOnceAndNeverWrittenTo) {
    GetParam().make(path);
    // Let the file settle: a probe's log is folded in and removed when it closes.
    ASSERT_FALSE(std::filesystem::exists(path + "-wal"));
    const std::string before = ReadBytes(path);
    // Comparing an empty file with itself later on would prove nothing.
    ASSERT_FALSE(before.empty());
    // Making the file may have opened a store of its own; from here on the log holds only what the
    // store under test writes.
    log.Clear();
    {
        SettingsStore store;
        EXPECT_FALSE(store.Open(path));
        EXPECT_FALSE(store.IsPersistent());
        EXPECT_TRUE(store.OpenFailed());
        EXPECT_NE(store.LastError().find(path), std::string::npos) << store.LastError();
        EXPECT_NE(store.LastError().find(GetParam().says), std::string::npos) << store.LastError();
        // An ASSERT, since the checks after it rely on exactly one error having been logged.
        ASSERT_EQ(log.Count(engine::Log::Level::Error), 1u);
        EXPECT_TRUE(log.Contains(path));
        // No line of another level comes with the error either.
        EXPECT_EQ(log.Lines().size(), 1u);

        // Defaults, then the game's own writes, in memory only.
        EXPECT_TRUE(store.All().empty());
        EXPECT_EQ(store.GetInt("CUR_LEVEL_NUMBER", 1), 1);
        store.SetInt("CUR_LEVEL_NUMBER", 4);
        // Clears the values in memory; the file must not notice, although it may hold rows of its
        // own.
        store.DeleteAll();
        store.SetString("skin", "Red");
        EXPECT_EQ(store.GetString("skin"), "Red");
        // A commit with nowhere to save to returns false, yet the values stay readable.
        EXPECT_FALSE(store.Commit());
        EXPECT_EQ(ReadBytes(path), before);
    }
    // Compared again after the store is gone, because its destructor is another moment at which
    // pending writes are saved.
    EXPECT_EQ(ReadBytes(path), before);
    // Neither the failed Commit nor the destructor may log a second error.
    EXPECT_EQ(log.Count(engine::Log::Level::Error), 1u);
}

// Each kind of damage is matched with its own wording, so one catch-all message would not pass.
// The names become part of the test names, so they must be unique and made of letters and digits.
INSTANTIATE_TEST_SUITE_P(
    Damages, SettingsDamageTest,
    ::testing::Values(Damage{"GarbageBytes", [](const std::string& p) { WriteBytes(p, RandomBytes(8192)); },
                             "not a database"},
                      Damage{"PlainText",
                             [](const std::string& p) { WriteBytes(p, std::string(600, 'a') + "\n"); },
                             "not a database"},
                      Damage{"TruncatedDatabase", Truncate, "damaged"},
                      Damage{"AnotherProgramsDatabase", ForeignDatabase, "not a settings store"},
                      Damage{"NewerLayout", NewerLayout, "layout version 2"},
                      Damage{"WrongColumns", WrongColumns, "expected form"},
                      Damage{"RowOfTheWrongType", RowOfTheWrongType, "CHECK constraint"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(SettingsUnusableFolderTest, AFileInTheWayOfTheFolderIsReported) {
    engine::LogCapture log;
    storagetest::TempFolder folder;
    // A plain file where the path needs a folder, so the folders below it cannot be made.
    WriteBytes(folder.File("blocker"), "x");
    SettingsStore store;
    EXPECT_FALSE(store.Open(folder.File("blocker/antswarm/settings.db")));
    EXPECT_FALSE(store.IsPersistent());
    EXPECT_NE(store.LastError().find("blocker"), std::string::npos) << store.LastError();
    EXPECT_EQ(log.Count(engine::Log::Level::Error), 1u);
    EXPECT_EQ(ReadBytes(folder.File("blocker")), "x");
    store.SetInt("k", 1);
    EXPECT_EQ(store.GetInt("k"), 1);
}

TEST(SettingsUnusableFolderTest, AReadOnlyFileOrFolderIsReported) {
    if (geteuid() == 0) GTEST_SKIP() << "root writes through permissions";
    struct Case {
        const char* name;
        bool lockFolder;
    };
    // With the folder locked the file itself may still be written, but SQLite cannot create its
    // log files beside it. With the file locked it is the other way round. Both must be reported
    // as not writable.
    for (const Case c : {Case{"folder", true}, Case{"file", false}}) {
        SCOPED_TRACE(c.name);
        engine::LogCapture log;
        storagetest::TempFolder folder;
        const std::string locked = folder.File("locked");
        const std::string path = locked + "/settings.db";
        std::filesystem::create_directory(locked);
        MakeGoodStore(path);
        const std::string before = ReadBytes(path);
        // Done only after the good store is made and closed, since the permissions would stop that
        // too.
        chmod(c.lockFolder ? locked.c_str() : path.c_str(), c.lockFolder ? 0555 : 0444);
        SettingsStore store;
        EXPECT_FALSE(store.Open(path));
        EXPECT_FALSE(store.IsPersistent());
        EXPECT_NE(store.LastError().find("writable"), std::string::npos) << store.LastError();
        EXPECT_EQ(log.Count(engine::Log::Level::Error), 1u);
        EXPECT_TRUE(log.Contains(path));
        store.SetInt("k", 1);
        EXPECT_FALSE(store.Commit());
        EXPECT_EQ(ReadBytes(path), before);
    }
}

}  // namespace
