// The settings in a running game: saved at the end of each frame and at shutdown, and the
// process-wide Settings that the game's code uses.
#include "engine/core/Component.h"
#include "engine/storage/Settings.h"
#include "engine/storage/SettingsSystem.h"
#include "tests/engine/storage/SqliteProbe.h"
#include "tests/engine/storage/TempFolder.h"
#include "tests/support/RuntimeTest.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

using engine::Settings;
using engine::SettingsStore;
using engine::SettingsSystem;

// Writes a setting in its frame update, and another when it is destroyed.
class Saver : public engine::Component {
public:
    // An absent counter reads as 0, so after n frames "updated" holds n.
    void Update() override { Settings::SetInt("updated", Settings::GetInt("updated") + 1); }
    // The value is the name of the object, so a test can tell whose destruction wrote it.
    void OnDestroy() override { Settings::SetString("destroyed", GetGameObject()->Name()); }
};

class SettingsSystemTest : public testsupport::RuntimeTest {
protected:
    storagetest::TempFolder folder;
    std::string path = folder.File("settings.db");
    SettingsStore store;

    void SetUp() override { Install(); }

    // The game's code reaches the store through Settings, and the system saves it, so both must be
    // given the same object. Settings keeps the address rather than a copy, as the shutdown test
    // checks.
    void Install() {
        ASSERT_TRUE(store.Open(path));
        Settings::Use(&store);
        runtime->AddSystem(std::make_unique<SettingsSystem>(store));
    }
};

TEST_F(SettingsSystemTest, AFramesWritesAreOnDiskWhenTheFrameEnds) {
    // The probe has its own connection to the file, so it sees only what has been committed.
    storagetest::SqliteProbe disk(path);
    Settings::SetInt("CUR_LEVEL_NUMBER", 2);
    Make("saver")->AddComponent<Saver>();
    EXPECT_EQ(Settings::GetInt("CUR_LEVEL_NUMBER"), 2);
    // Settings already gives 2 here, while the file has no such row: the write waits for the end
    // of the frame.
    EXPECT_FALSE(disk.Find("CUR_LEVEL_NUMBER"));

    runtime->Step();
    // The ASSERT stops the test before the next line would use an empty optional.
    ASSERT_TRUE(disk.Find("CUR_LEVEL_NUMBER"));
    EXPECT_EQ(disk.Find("CUR_LEVEL_NUMBER")->value, "2");
    ASSERT_TRUE(disk.Find("updated"));
    // Update() ran during this same frame, so its first write, 0 + 1, must have come before the
    // save.
    EXPECT_EQ(disk.Find("updated")->value, "1");

    runtime->Step();
    EXPECT_EQ(disk.Find("updated")->value, "2");
}

TEST_F(SettingsSystemTest, WritesOfObjectsDestroyedInAFrameBelongToThatFrame) {
    storagetest::SqliteProbe disk(path);
    engine::GameObject* doomed = Make("doomed");
    doomed->AddComponent<Saver>();
    runtime->Step();
    // OnDestroy() writes the name during the frame that follows, so that frame's save has to come
    // after its destructions.
    runtime->Destroy(doomed);
    runtime->Step();
    ASSERT_TRUE(disk.Find("destroyed"));
    EXPECT_EQ(disk.Find("destroyed")->value, "doomed");
}

TEST_F(SettingsSystemTest, SettingsSurviveARestartOfTheRuntime) {
    Settings::SetInt("CUR_LEVEL_NUMBER", 5);
    runtime->Step();
    Settings::SetFloat("coins_AMOUNT", 12.5f);  // after the last frame: saved at shutdown
    Make("last")->AddComponent<Saver>();        // destroyed at shutdown, writing as it goes
    // Destroying the runtime is the shutdown. Objects must be destroyed before the last save, or
    // the string that the Saver writes in OnDestroy() would be lost.
    runtime = nullptr;

    // The fixture's store is still open on the same file, so this second store can show only what
    // was committed.
    SettingsStore reopened;
    ASSERT_TRUE(reopened.Open(path));
    EXPECT_EQ(reopened.GetInt("CUR_LEVEL_NUMBER"), 5);
    EXPECT_EQ(reopened.GetFloat("coins_AMOUNT"), 12.5f);
    EXPECT_EQ(reopened.GetString("destroyed"), "last");
    EXPECT_EQ(reopened.GetInt("updated"), 0);  // it never had a frame
}

TEST_F(SettingsSystemTest, ShutdownGoesBackToAnEmptyStoreInMemory) {
    Settings::SetInt("k", 1);
    // The addresses are compared, since equal contents would not show which store is in use.
    EXPECT_EQ(&Settings::Current(), &store);
    runtime = nullptr;
    EXPECT_NE(&Settings::Current(), &store);
    EXPECT_FALSE(Settings::HasKey("k"));
    EXPECT_FALSE(Settings::Current().IsPersistent());
    EXPECT_TRUE(store.HasKey("k"));  // the application's store is its own
}

// No store is installed here, so the calls go to the one that Settings falls back on. Its contents
// last through a frame, and are gone once the runtime of the inner block is destroyed.
TEST(SettingsFacadeTest, WorksWithNoStoreInstalledAndStartsEmptyAfterEachRuntime) {
    {
        engine::LogCapture log;
        engine::Runtime runtime;
        Settings::SetInt("i", 3);
        Settings::SetFloat("f", 0.25f);
        Settings::SetString("s", "text");
        EXPECT_EQ(Settings::GetInt("i"), 3);
        EXPECT_EQ(Settings::GetFloat("f"), 0.25f);
        EXPECT_EQ(Settings::GetString("s"), "text");
        EXPECT_TRUE(Settings::DeleteKey("i"));
        EXPECT_FALSE(Settings::HasKey("i"));
        runtime.Step();
        EXPECT_TRUE(Settings::HasKey("f"));
    }
    EXPECT_FALSE(Settings::HasKey("f"));
    EXPECT_EQ(Settings::GetString("s", "none"), "none");
    // Settings can still be written to after the runtime has gone.
    Settings::SetInt("x", 1);
    Settings::DeleteAll();
    EXPECT_FALSE(Settings::HasKey("x"));
}

TEST(SettingsFacadeTest, UseRoutesEveryCallToTheInstalledStore) {
    engine::Runtime runtime;
    SettingsStore mine;
    Settings::SetInt("before", 1);
    Settings::Use(&mine);
    // Switching stores copies nothing across: "before" stays behind in the fallback store.
    EXPECT_FALSE(Settings::HasKey("before"));
    Settings::SetString("mine", "yes");
    EXPECT_EQ(mine.GetString("mine"), "yes");
    // A null pointer brings the fallback store back with its contents as they were, so "before" is
    // found again and "mine" is not.
    Settings::Use(nullptr);
    EXPECT_TRUE(Settings::HasKey("before"));
    EXPECT_FALSE(Settings::HasKey("mine"));
}

}  // namespace
