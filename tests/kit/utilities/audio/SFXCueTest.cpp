/*
 * These tests check a cue that hands its clip, with a volume and a pitch range, to the shared SFX
 * player. They cover values drawn within the ranges, a cue without a clip, and a cue played when
 * no player exists.
 */
#include "kit/utilities/audio/SFXCue.h"

#include "engine/core/LogCapture.h"
#include "engine/core/Runtime.h"
#include "kit/utilities/audio/SFXPlayer.h"

#include "tests/kit/utilities/audio/AudioKitTest.h"

namespace {

using ZUtilities::FloatRange;
using ZUtilities::SFXAudioClip;
using ZUtilities::SFXCue;
using ZUtilities::SFXPlayer;
using ZUtilities::SFXSource;

class SFXCueTest : public audiokit::AudioKitTest {
protected:
    engine::AudioClip* chime = Clip(0.5f, "chime");

    SFXCue* MakeCue(const SFXAudioClip& sfx) {
        auto* cue = Make("Cue")->AddComponent<SFXCue>();
        cue->sfx = sfx;
        return cue;
    }
    SFXPlayer* MakePlayer() {
        engine::GameObject* object = Make("SFX");
        auto* player = object->AddComponent<SFXPlayer>();
        engine::GameObject* child = Make("SFX source", object->GetTransform());
        child->AddComponent<engine::AudioSource>();
        player->sources.emplace_back(child->AddComponent<SFXSource>());
        return player;
    }
};

TEST_F(SFXCueTest, PlaysThroughThePlayerWithinItsRanges) {
    SFXPlayer* player = MakePlayer();
    SFXCue* cue = MakeCue(SFXAudioClip(chime, FloatRange(0.4f, 0.5f), FloatRange(1.2f, 1.3f)));
    for (int i = 0; i < 20; ++i) {
        cue->Play();
        // The player has a single source, so each play lands on it and replaces the one before.
        const engine::AudioSource* voice = player->sources[0]->Source();
        ASSERT_TRUE(voice->IsPlaying());
        EXPECT_EQ(voice->Clip(), chime);
        EXPECT_GE(voice->Volume(), 0.4f);
        EXPECT_LE(voice->Volume(), 0.5f);
        EXPECT_GE(voice->Pitch(), 1.2f);
        EXPECT_LE(voice->Pitch(), 1.3f);
    }
    // Ids start at 0, so twenty plays end at 19.
    EXPECT_EQ(player->LastID(), 19);
}

TEST_F(SFXCueTest, WithoutAClipNothingPlaysAndWithoutAPlayerItSaysSoOnce) {
    SFXPlayer* player = MakePlayer();
    MakeCue(SFXAudioClip())->Play();
    EXPECT_EQ(player->LastID(), -1);

    // Destroyed at once rather than at the end of a frame, so the player is already gone when the
    // cue plays.
    runtime->DestroyImmediate(player->GetGameObject());
    SFXCue* cue = MakeCue(SFXAudioClip(chime, FloatRange(1, 1), FloatRange(1, 1)));
    // This capture hides the fixture's own log and counts only what is written from here on.
    engine::LogCapture log;
    cue->Play();
    cue->Play();
    EXPECT_EQ(log.Count(engine::Log::Level::Error), 1u);
}

}  // namespace
