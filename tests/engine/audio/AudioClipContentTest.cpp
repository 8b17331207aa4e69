/*
 * Checks how a sound clip named in a JSON asset becomes a playable AudioClip. The tests write real
 * WAV, asset and scene files into a temporary folder, load them through the content library, the
 * validator or a scene, and then look at the clip, the errors or the playing source. The folders
 * searched for sounds are shared state behind SoundFolders::Set, so they are set before a test
 * loads its clips.
 */
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/SoundFolders.h"
#include "engine/content/ContentLibrary.h"
#include "engine/content/ContentValidator.h"
#include "engine/scenes/SceneManager.h"

#include "tests/engine/audio/AudioTestFiles.h"
#include "tests/support/RuntimeTest.h"

#include <algorithm>

namespace {

using audiotests::Tone;
using audiotests::Wav;
using audiotests::WavFields;
using audiotests::WriteFile;
using engine::AudioClip;
using engine::ContentError;

// A content folder and a folder of generated sounds, the way the game has them.
class AudioClipContentTest : public testsupport::RuntimeTest {
protected:
    // Declared first because the two paths below are initialised from it, and members are
    // initialised in declaration order.
    audiotests::TempFolder folder;
    const std::string content = folder / "content";
    const std::string generated = folder / "build/content";

    // This is also the search order: a file found in both folders is taken from content.
    void SetUp() override { engine::SoundFolders::Set({content, generated}); }

    // "sounds/Pop" becomes content/assets/sounds/Pop.AudioClip.json.
    void Clip(const std::string& asset, const std::string& json) {
        WriteFile(folder.Path() / "content/assets" / (asset + ".AudioClip.json"), json);
    }
    static std::vector<std::uint8_t> WavOf(double seconds) {
        WavFields fields;
        fields.samples = Tone(seconds);
        return Wav(fields);
    }
    // Installs the scene manager on the first call and reuses its library afterwards, so a test
    // can lay out its files first.
    engine::ContentLibrary& Library() {
        if (library_ == nullptr) library_ = &engine::SceneManager::Install(*runtime, content).Library();
        return *library_;
    }
    std::vector<ContentError> ErrorsOf(const std::string& asset) { return Library().LoadAsset(asset).errors; }

private:
    engine::ContentLibrary* library_ = nullptr;
};

// The lengths show which file was read: pop exists only among the generated sounds, while tap is
// 0.5 s there and 0.125 s in content. At 8000 samples a second 0.125 s is 1000 samples, so the
// length comes out exact.
TEST_F(AudioClipContentTest, AClipReadsItsWavFromTheContentFolderFirstThenTheGeneratedSounds) {
    WriteFile(folder.Path() / "build/content/sounds/pop.wav", WavOf(0.25));
    WriteFile(folder.Path() / "build/content/sounds/tap.wav", WavOf(0.5));
    WriteFile(folder.Path() / "content/sounds/tap.wav", WavOf(0.125));  // a designer's own take wins
    Clip("sounds/Pop", R"({ "file": "sounds/pop.wav" })");
    Clip("sounds/Tap", R"({ "file": "sounds/tap.wav" })");

    AudioClip* pop = Library().Get<AudioClip>("sounds/Pop");
    AudioClip* tap = Library().Get<AudioClip>("sounds/Tap");
    ASSERT_NE(pop, nullptr);
    ASSERT_NE(tap, nullptr);
    EXPECT_EQ(pop->Name(), "Pop");
    EXPECT_EQ(pop->File(), "sounds/pop.wav");
    EXPECT_TRUE(pop->IsLoaded());
    EXPECT_FLOAT_EQ(pop->Length(), 0.25f);
    EXPECT_EQ(pop->Channels(), 1);
    EXPECT_EQ(pop->Frequency(), 8000);
    EXPECT_FLOAT_EQ(tap->Length(), 0.125f);
}

TEST_F(AudioClipContentTest, ASoundThatCannotBeUsedIsAContentErrorAtTheFileField) {
    WriteFile(folder.Path() / "content/sounds/noise.wav", std::string("not a wave at all"));
    Clip("Missing", R"({ "file": "sounds/missing.wav" })");
    Clip("Broken", R"({ "file": "sounds/noise.wav" })");
    Clip("Outside", R"({ "file": "../secret.wav" })");
    Clip("Number", R"({ "file": 3 })");
    // Only part of each message is compared, as the full text can hold temporary paths that change
    // from run to run.
    const struct {
        const char* asset;
        const char* says;
    } cases[] = {
        {"Missing", "there is no sound file 'sounds/missing.wav' in "},
        {"Broken", "noise.wav: not a WAV file"},
        {"Outside", "refused"},
        {"Number", "expected the name of a WAV file"},
    };
    for (const auto& c : cases) {
        const std::vector<ContentError> errors = ErrorsOf(c.asset);
        // Ends the whole test, not just this case, because the lines below read errors[0].
        ASSERT_EQ(errors.size(), 1u) << c.asset;
        EXPECT_NE(errors[0].file.find(std::string(c.asset) + ".AudioClip.json"), std::string::npos)
            << c.asset;
        // A JSON pointer to the field at fault, which says more than the file name alone.
        EXPECT_EQ(errors[0].pointer, "/file") << c.asset;
        EXPECT_NE(errors[0].message.find(c.says), std::string::npos) << c.asset << ": " << errors[0].message;
    }
    EXPECT_EQ(Library().AssetCount(), 0u);  // nothing half-made is kept
}

TEST_F(AudioClipContentTest, TheValidatorFindsABrokenSoundAndWithoutFoldersSaysHowToSetThem) {
    WriteFile(folder.Path() / "content/build.json", std::string(R"({ "scenes": ["Room"] })"));
    WriteFile(folder.Path() / "content/scenes/Room.scene.json", std::string(R"({ "objects": [] })"));
    Clip("Missing", R"({ "file": "sounds/missing.wav" })");
    // Room has no objects, so the broken clip is found although no scene uses it.
    engine::ContentValidator::Report report = engine::ContentValidator::Validate(Library());
    ASSERT_EQ(report.errors.size(), 1u);
    EXPECT_NE(report.errors[0].message.find("sounds/missing.wav"), std::string::npos);

    // With no folders the same asset fails for another reason, and its message must name the call
    // that sets them. SetUp puts the folders back for the next test.
    engine::SoundFolders::Set({});
    const std::vector<ContentError> errors = Library().LoadAsset("Missing").errors;
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].message.find("SoundFolders::Set"), std::string::npos) << errors[0].message;
}

TEST_F(AudioClipContentTest, ASceneSourceTakesItsClipAndSettingsFromContentAndPlays) {
    WriteFile(folder.Path() / "content/sounds/music.wav", WavOf(1.0));
    Clip("sounds/Music", R"({ "file": "sounds/music.wav" })");
    WriteFile(folder.Path() / "content/scenes/Room.scene.json", std::string(R"({ "objects": [
        { "name": "Radio", "components": [
            { "type": "AudioSource", "clip": "sounds/Music", "volume": 0.5, "pitch": 2, "loop": true } ] } ] })"));
    // Passing true picks the silent device, so the scene can play without a sound card.
    engine::AudioSystem::Install(*runtime, true);
    // Library() is not called in this test, as it would install the scene manager a second time.
    ASSERT_TRUE(engine::SceneManager::Install(*runtime, content).LoadScene("Room").Succeeded());

    auto* source = runtime->FindFirst<engine::AudioSource>();
    ASSERT_NE(source, nullptr);
    ASSERT_NE(source->Clip(), nullptr);
    EXPECT_EQ(source->Clip()->Name(), "Music");
    EXPECT_FLOAT_EQ(source->Volume(), 0.5f);
    EXPECT_FLOAT_EQ(source->Pitch(), 2.0f);
    EXPECT_TRUE(source->Loop());
    source->Play();
    runtime->StepSeconds(1.5);  // three clip lengths at pitch 2: it loops
    EXPECT_TRUE(source->IsPlaying());
}

}  // namespace
