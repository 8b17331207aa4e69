/*
 * Checks how a level's music object takes over from whatever the music player is doing. The first
 * three tests build a player and start its default track, then StartLevel adds the level component
 * and runs one step so that it acts. The last test starts a level with no player and reads the log
 * instead.
 */
#include "app/LevelMusic.h"

#include "engine/core/LogCapture.h"
#include "engine/core/Runtime.h"
#include "kit/utilities/audio/MusicPlayer.h"

#include "tests/kit/utilities/audio/AudioKitTest.h"

#include <string>

namespace {

using ZUtilities::MusicPlayer;

class LevelMusicTest : public audiokit::AudioKitTest {
protected:
    engine::AudioClip* meadow = Clip(8.0f, "meadow");
    engine::AudioClip* caves = Clip(8.0f, "caves");

    MusicPlayer* MakeMusic() {
        engine::GameObject* object = Make("Music");
        object->AddComponent<engine::AudioSource>()->SetLoop(true);
        auto* music = object->AddComponent<MusicPlayer>();
        music->defaultTrack = meadow;
        return music;
    }
    // A level's music object; it takes effect when it first runs.
    void StartLevel(engine::AudioClip* track) {
        auto* level = Make("Level")->AddComponent<LevelMusic>();
        // Both fields are set before the step, since the component acts on them during it.
        level->track = track;
        level->fadeInDuration = 1.0f;
        runtime->Step();
    }
};

TEST_F(LevelMusicTest, TheSameTrackPlayingGoesOnWithoutABreak) {
    MusicPlayer* music = MakeMusic();
    music->PlayDefault(0.0f);
    runtime->StepSeconds(2.0);
    // About 2 s into an 8 s clip, far from the loop point, so a restart would show as a smaller
    // position.
    const float at = music->Source()->PlaybackTime();
    StartLevel(meadow);
    EXPECT_GT(music->Source()->PlaybackTime(), at) << "not restarted";
    EXPECT_FLOAT_EQ(music->Volume(), 1.0f);
}

TEST_F(LevelMusicTest, MusicStoppedAtTheLastLevelsEndRisesAgain) {
    MusicPlayer* music = MakeMusic();
    music->PlayDefault(0.0f);
    music->Stop(2.0f);
    runtime->StepSeconds(0.5);  // the next level opens while the music still fades out
    StartLevel(nullptr);
    EXPECT_TRUE(music->Source()->IsPlaying());
    EXPECT_LT(music->Volume(), 0.2f);
    // Outlasts both the 1 s fade-in and the 1.5 s left of the 2 s fade-out, so a leftover stop
    // would show by now.
    runtime->StepSeconds(2.5);
    EXPECT_TRUE(music->Source()->IsPlaying()) << "the old fade-out does not stop it";
    EXPECT_FLOAT_EQ(music->Volume(), 1.0f);
}

TEST_F(LevelMusicTest, AnotherTrackReplacesTheDefaultAndFadesIn) {
    MusicPlayer* music = MakeMusic();
    music->PlayDefault(0.0f);
    StartLevel(caves);
    EXPECT_EQ(music->Source()->Clip(), caves);
    EXPECT_EQ(music->defaultTrack, caves);
    EXPECT_LT(music->Volume(), 0.2f);
}

TEST_F(LevelMusicTest, WithoutAMusicPlayerItSaysSo) {
    engine::LogCapture log;
    StartLevel(meadow);
    // Counts matching lines, so a repeated message fails the test as well as a missing one.
    int told = 0;
    for (const engine::LogCapture::Line& line : log.Lines())
        told += line.text.find("LevelMusic on 'Level': there is no MusicPlayer") != std::string::npos;
    EXPECT_EQ(told, 1);
}

}  // namespace
