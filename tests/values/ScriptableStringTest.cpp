/*
 * Checks that a ScriptableString offers its default until a text is stored, and that SetValue
 * writes the text under the bare id and fires OnChange. The first read loads from Settings and
 * later reads use memory. OnEnable reads the storage again each time it runs, unlike
 * ScriptableFloat, which loads once.
 */
#include "engine/storage/Settings.h"
#include "tests/support/RuntimeTest.h"
#include "values/ScriptableString.h"

#include <string>

namespace {

using engine::Settings;

class ScriptableStringTest : public testsupport::RuntimeTest {
protected:
    static void Configure(ScriptableString& text, const std::string& id, const std::string& defaultValue) {
        text.id = id;
        text.defaultValue = defaultValue;
    }
};

TEST_F(ScriptableStringTest, ReadsTheDefaultUntilSetThenStoresUnderTheIdItself) {
    ScriptableString name;
    Configure(name, "PLAYER_NAME", "Worker");
    int changes = 0;
    name.OnChange.AddListener([&] { ++changes; });

    EXPECT_EQ(name.GetValue(), "Worker");
    EXPECT_FALSE(Settings::HasKey("PLAYER_NAME"));
    name.SetValue("Queen");
    EXPECT_EQ(name.GetValue(), "Queen");
    EXPECT_EQ(Settings::GetString("PLAYER_NAME"), "Queen");
    EXPECT_EQ(changes, 1);

    ScriptableString again;
    // The default is still "Worker", so reading "Queen" shows that the stored text wins over it.
    Configure(again, "PLAYER_NAME", "Worker");
    again.OnEnable();
    EXPECT_EQ(again.GetValue(), "Queen") << "a second asset with the same id loads it";
}

TEST_F(ScriptableStringTest, EnablingReadsAgainButReadingLoadsOnlyOnce) {
    ScriptableString name;
    Configure(name, "NEST", "");
    Settings::SetString("NEST", "North");
    EXPECT_EQ(name.GetValue(), "North");
    // Written straight to Settings, past the object, so the loaded text is out of date until the
    // next OnEnable.
    Settings::SetString("NEST", "South");
    EXPECT_EQ(name.GetValue(), "North") << "loaded once by the first read";
    name.OnEnable();
    EXPECT_EQ(name.GetValue(), "South") << "enabling always reads again";
}

}  // namespace
