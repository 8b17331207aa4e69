/*
 * These tests cover one music player that starts, stops and fades a default track, and that holds
 * back while the first scene is loaded. MakeMusic configures the player on an inactive object, so
 * waking it already sees the track, the multiplier and the play-on-awake choice. The fade tests
 * step the runtime to a point inside the fade and then past its end, checking both the volume and
 * whether the source still plays. A newer request has to replace a fade that is still running.
 */
#include "kit/utilities/audio/MusicPlayer.h"

#include "engine/core/Runtime.h"
#include "engine/scenes/SceneManager.h"

#include "tests/engine/audio/AudioTestFiles.h"
#include "tests/kit/utilities/audio/AudioKitTest.h"

namespace {

using engine::AudioSource;
using ZUtilities::MusicPlayer;

class MusicPlayerTest : public audiokit::AudioKitTest {
protected:
    engine::AudioClip* track = Clip(8.0f, "track");

    // A music object configured before it wakes, as content would make it.
    MusicPlayer* MakeMusic(bool playOnAwake = false, float volumeMultiplier = 1.0f,
                           const std::string& name = "Music") {
        engine::GameObject* object = Make(name);
        // Play-on-awake is decided when the component wakes, so the object stays inactive until
        // its fields are set.
        object->SetActive(false);
        auto* source = object->AddComponent<AudioSource>();
        source->SetLoop(true);
        auto* music = object->AddComponent<MusicPlayer>();
        music->defaultTrack = track;
        music->playOnAwake = playOnAwake;
        music->volumeMultiplier = volumeMultiplier;
        // The object is marked before it wakes, so a later scene load does not destroy it along
        // with the old scene.
        if (keepAcrossLoads) runtime->KeepAcrossLoads(object);
        object->SetActive(true);
        return music;
    }

    // Must be set before MakeMusic is called, which reads it once.
    bool keepAcrossLoads = false;
};

TEST_F(MusicPlayerTest, PlayOnAwakeOutsideTheFirstSceneStartsAtFullVolume) {
    // No scene manager is installed here, so there is no first scene to wait out and the music
    // starts during activation.
    MusicPlayer* music = MakeMusic(true);
    EXPECT_EQ(MusicPlayer::Instance, music);
    EXPECT_TRUE(music->Source()->IsPlaying());
    EXPECT_EQ(music->Source()->Clip(), track);
    EXPECT_FLOAT_EQ(music->Volume(), 1.0f);
    EXPECT_FALSE(music->WaitingForANormalScene());
}

TEST_F(MusicPlayerTest, PlayDefaultStartsAtOnceOrRisesFromSilenceWithinItsFade) {
    MusicPlayer* music = MakeMusic();
    // A fade this short counts as none: full volume is reached without stepping a frame.
    music->PlayDefault(0.001f);
    EXPECT_TRUE(music->Source()->IsPlaying());
    EXPECT_FLOAT_EQ(music->Volume(), 1.0f);

    music->PlayDefault(1.0f);
    EXPECT_TRUE(music->Source()->IsPlaying());
    // The fade-in starts from silence even though the track was already playing at full volume.
    EXPECT_FLOAT_EQ(music->Volume(), 0.0f);
    runtime->StepSeconds(0.5);
    EXPECT_GT(music->Volume(), 0.3f);
    EXPECT_LT(music->Volume(), 0.7f);
    // The steps add up to 1.05 s, just past the one-second fade.
    runtime->StepSeconds(0.55);
    EXPECT_FLOAT_EQ(music->Volume(), 1.0f);
    EXPECT_FALSE(music->IsFading());
}

TEST_F(MusicPlayerTest, StopEndsAtOnceOrAfterFadingOut) {
    MusicPlayer* music = MakeMusic();
    music->PlayDefault(0.0f);
    music->Stop(0.0f);
    EXPECT_FALSE(music->Source()->IsPlaying());
    EXPECT_FLOAT_EQ(music->Volume(), 0.0f);

    // The immediate stop left the volume at zero, so this start must bring it back to full for the
    // fade-out below to begin at 1.
    music->PlayDefault(0.0f);
    music->Stop(1.0f);
    runtime->StepSeconds(0.5);
    EXPECT_TRUE(music->Source()->IsPlaying());
    EXPECT_NEAR(music->Volume(), 0.5f, 0.1f);
    runtime->StepSeconds(0.55);
    EXPECT_FALSE(music->Source()->IsPlaying());
    EXPECT_FLOAT_EQ(music->Volume(), 0.0f);
}

TEST_F(MusicPlayerTest, AnImmediateRequestEndsAFadeStillRunning) {
    MusicPlayer* music = MakeMusic();
    music->PlayDefault(0.0f);
    music->Stop(1.0f);
    runtime->StepSeconds(0.3);
    music->PlayDefault(0.0f);  // the fade-out must not stop the music it no longer belongs to
    // The fade-out had 0.7 s left, so if it were still alive it would have stopped the source
    // within this second.
    runtime->StepSeconds(1.0);
    EXPECT_TRUE(music->Source()->IsPlaying());
    EXPECT_FLOAT_EQ(music->Volume(), 1.0f);

    music->PlayDefault(1.0f);
    runtime->StepSeconds(0.3);
    music->Stop(0.0f);  // nor may the fade-in raise a stopped track again
    runtime->StepSeconds(1.0);
    EXPECT_FALSE(music->Source()->IsPlaying());
    EXPECT_FLOAT_EQ(music->Volume(), 0.0f);
}

TEST_F(MusicPlayerTest, TheMultiplierScalesTheSourceAndFadesEndOnIt) {
    MusicPlayer* music = MakeMusic(false, 0.5f);
    music->SetVolume(1.0f);
    // The source gets volume times multiplier, 1.0 × 0.5, while Volume() reports the level with
    // the multiplier taken out again: 0.5 / 0.5 = 1.
    EXPECT_FLOAT_EQ(music->Source()->Volume(), 0.5f);
    music->PlayDefault(1.0f);
    runtime->StepSeconds(1.05);
    EXPECT_FLOAT_EQ(music->Source()->Volume(), 0.5f);
    EXPECT_FLOAT_EQ(music->Volume(), 1.0f);

    music->volumeMultiplier = 0.0f;  // muted by its multiplier: reading is still a number
    // With a zero multiplier that division has no result, so the volume reads as 0 although it was
    // last at 1.
    EXPECT_FLOAT_EQ(music->Volume(), 0.0f);
}

TEST_F(MusicPlayerTest, ASecondPlayerStaysInertAndSilent) {
    MusicPlayer* first = MakeMusic(true);
    MusicPlayer* second = MakeMusic(true, 1.0f, "Music 2");
    runtime->Step();
    EXPECT_EQ(MusicPlayer::Instance, first);
    // A frame has passed, so a destruction requested on waking would have happened by now. The
    // extra player keeps its object and just does nothing.
    EXPECT_TRUE(second->GetGameObject() != nullptr);
    EXPECT_FALSE(second->GetComponent<AudioSource>()->IsPlaying());
    second->PlayDefault(0.0f);
    EXPECT_FALSE(second->GetComponent<AudioSource>()->IsPlaying());
}

TEST_F(MusicPlayerTest, StartedInTheFirstSceneTheMusicWaitsForAnotherOne) {
    audiotests::TempFolder folder;
    const std::filesystem::path content = folder.Path() / "content";
    audiotests::WriteFile(content / "build.json", std::string(R"({ "scenes": ["Splash", "Level1"] })"));
    audiotests::WriteFile(content / "scenes/Splash.scene.json", std::string(R"({ "objects": [] })"));
    audiotests::WriteFile(content / "scenes/Level1.scene.json", std::string(R"({ "objects": [] })"));
    engine::SceneManager& scenes = engine::SceneManager::Install(*runtime, content.string());
    // Scenes are numbered by their order in build.json, so 0 is Splash and 1 is Level1.
    ASSERT_TRUE(scenes.LoadScene(0).Succeeded());

    keepAcrossLoads = true;
    MusicPlayer* music = MakeMusic(true);
    EXPECT_TRUE(music->WaitingForANormalScene());
    EXPECT_FALSE(music->Source()->IsPlaying());
    ASSERT_TRUE(scenes.LoadScene(0).Succeeded());  // the splash again: still waiting
    EXPECT_FALSE(music->Source()->IsPlaying());

    // Loading a scene other than the first ends the wait during the load itself; no frame is
    // stepped before the checks.
    ASSERT_TRUE(scenes.LoadScene(1).Succeeded());
    EXPECT_TRUE(music->Source()->IsPlaying());
    EXPECT_EQ(music->Source()->Clip(), track);
    EXPECT_FALSE(music->WaitingForANormalScene());
}

}  // namespace
