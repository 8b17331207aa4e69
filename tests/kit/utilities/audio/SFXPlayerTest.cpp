/*
 * These tests check a player that shares a few audio sources among many short sounds. Plays take
 * the sources in turn, and most return a reference that can stop or query that one sound. Because
 * a source is reused while older references to it still exist, a reference must let go as soon as
 * its sound ends or is replaced. Other tests cover the numbering of ids, random volume, pitch and
 * clips, muting, the single instance, and missing sources.
 */
#include "kit/utilities/audio/SFXPlayer.h"

#include "engine/core/Random.h"
#include "engine/core/Runtime.h"

#include "tests/kit/utilities/audio/AudioKitTest.h"

#include <optional>
#include <set>

namespace {

using engine::AudioClip;
using engine::AudioSource;
using ZUtilities::FloatRange;
using ZUtilities::SFXAudioClip;
using ZUtilities::SFXPlayer;
using ZUtilities::SFXSource;

class SFXPlayerTest : public audiokit::AudioKitTest {
protected:
    AudioClip* pop = Clip(0.5f, "pop");
    // Three sources let a fourth play wrap around to the first. This player also holds the
    // instance, so a test that needs another one must destroy it first.
    SFXPlayer* player = MakePlayer("SFX", 3);

    // A player with `count` sources, each on a child object with its own audio source.
    SFXPlayer* MakePlayer(const std::string& name, int count) {
        engine::GameObject* object = Make(name);
        auto* made = object->AddComponent<SFXPlayer>();
        for (int i = 0; i < count; ++i) {
            engine::GameObject* child = Make(name + " source " + std::to_string(i), object->GetTransform());
            // The audio source is added first so that it is already on the object when the
            // SFXSource is.
            child->AddComponent<AudioSource>();
            made->sources.emplace_back(child->AddComponent<SFXSource>());
        }
        return made;
    }
    AudioSource* SourceOf(int index) const {
        return player->sources[static_cast<std::size_t>(index)]->Source();
    }
};

TEST_F(SFXPlayerTest, WithThreeSourcesAFourthPlayCutsOffTheFirstWhoseReferenceLetsGo) {
    std::optional<SFXPlayer::SFXRef> refs[4];
    // The sources are taken in the order 0, 1, 2, 0, and all four plays start before any frame
    // passes.
    for (auto& ref : refs) ref = player->PlayClip(pop, 1.0f, 1.0f);
    for (const auto& ref : refs) ASSERT_TRUE(ref.has_value());

    EXPECT_EQ(refs[3]->Source, refs[0]->Source);  // the oldest source was reused
    EXPECT_FALSE(refs[0]->IsPlaying());
    // Stop reports whether it stopped anything. The first reference has lost its source to the
    // fourth play, so it returns false and leaves the new sound alone.
    EXPECT_FALSE(refs[0]->Stop());
    EXPECT_TRUE(refs[3]->IsPlaying());  // the old reference did not stop the new sound
    for (int i = 1; i < 4; ++i) EXPECT_TRUE(refs[i]->IsPlaying()) << i;

    EXPECT_TRUE(refs[1]->Stop());
    EXPECT_FALSE(refs[1]->IsPlaying());
    EXPECT_FALSE(refs[1]->Stop());
    EXPECT_TRUE(refs[2]->IsPlaying());

    // The clip lasts 0.5 s, so 0.6 s is past its end.
    runtime->StepSeconds(0.6);  // every sound has ended on its own
    EXPECT_FALSE(refs[2]->IsPlaying());
    EXPECT_FALSE(refs[2]->Stop());
}

TEST_F(SFXPlayerTest, IdsAreConsecutiveFromZeroAcrossPlaysThatReturnAReference) {
    const std::vector<engine::Ref<AudioClip>> clips = {pop, Clip(0.2f, "tap")};
    std::vector<int> ids;
    auto note = [&](const std::optional<SFXPlayer::SFXRef>& ref) {
        if (ref) ids.push_back(ref->SFXID);
    };
    note(player->PlayClip(pop, 1.0f, 1.0f));
    note(player->PlayClip(nullptr, 1.0f, 1.0f));  // nothing to play: no id spent
    note(player->PlayClip(pop, FloatRange(0.5f, 1.0f), FloatRange(1.0f, 1.2f)));
    note(player->PlayClip(SFXAudioClip{}));
    note(player->PlayClip(SFXAudioClip(pop, FloatRange(1.0f, 1.0f), FloatRange(1.0f, 1.0f))));
    note(player->PlayRandomClip({}, 1.0f, 1.0f));
    note(player->PlayRandomClip(clips, 1.0f, 1.0f));
    // This play makes a sound but spends no id, so the next reference still gets 4.
    player->PlayClipSimple(pop);
    note(player->PlayRandomClip(clips, FloatRange(1.0f, 1.0f), FloatRange(1.0f, 1.0f)));
    // Of the nine calls, three had nothing to play and one was a simple play, which leaves five
    // references numbered without a gap.
    EXPECT_EQ(ids, (std::vector<int>{0, 1, 2, 3, 4}));
    EXPECT_EQ(player->LastID(), 4);
}

TEST_F(SFXPlayerTest, ASimplePlayBelongsToNoReferenceSoTheSoundItCutOffLetsGo) {
    player->sources.resize(1);  // every play lands on the same source
    std::optional<SFXPlayer::SFXRef> last = player->PlayClip(pop, 0.5f, 1.0f);
    player->PlayClipSimple(pop);
    EXPECT_TRUE(SourceOf(0)->IsPlaying());
    EXPECT_FLOAT_EQ(SourceOf(0)->Volume(), 1.0f);
    // The simple sound is nobody's: the reference it cut off neither claims nor stops it.
    EXPECT_FALSE(last->IsPlaying());
    EXPECT_FALSE(last->Stop());
    EXPECT_TRUE(SourceOf(0)->IsPlaying());
    // With one source the turn wraps straight back to index 0.
    EXPECT_EQ(player->CurAS(), 0);
    // The simple play left the last id at the 0 given to the first sound.
    EXPECT_EQ(player->LastID(), 0);
}

TEST_F(SFXPlayerTest, RangesDrawTheVolumeFirstThenThePitch) {
    const FloatRange volume(0.2f, 0.4f), pitch(1.5f, 2.0f);
    engine::Random::Seed(12);
    const float v = engine::Random::Range(0.2f, 0.4f);
    const float p = engine::Random::Range(1.5f, 2.0f);
    // Seeding again with the same number repeats the sequence, so the player must draw the same
    // two values in the same order. Drawing the pitch first would give both a different result.
    engine::Random::Seed(12);
    player->PlayClip(SFXAudioClip(pop, volume, pitch));
    EXPECT_FLOAT_EQ(SourceOf(0)->Volume(), v);
    EXPECT_FLOAT_EQ(SourceOf(0)->Pitch(), p);
    // A record that names only a clip plays it as recorded.
    SFXAudioClip plain;
    plain.Clip = pop;
    player->PlayClip(plain);
    // This is the second play, so it went to the second source.
    EXPECT_FLOAT_EQ(SourceOf(1)->Volume(), 1.0f);
    EXPECT_FLOAT_EQ(SourceOf(1)->Pitch(), 1.0f);
}

TEST_F(SFXPlayerTest, ARandomClipComesFromTheListAndEachOneCanCome) {
    const std::vector<engine::Ref<AudioClip>> clips = {Clip(0.1f, "a"), Clip(0.1f, "b"), Clip(0.1f, "c")};
    std::set<std::string> heard;
    // If each of the three clips is equally likely, the chance of missing a given one in 60 plays
    // is (2/3)^60, far below one in a billion.
    for (int i = 0; i < 60; ++i) {
        std::optional<SFXPlayer::SFXRef> ref = player->PlayRandomClip(clips, 1.0f, 1.0f);
        ASSERT_TRUE(ref.has_value());
        heard.insert(ref->Clip->Name());
        EXPECT_EQ(ref->Source->Source()->Clip(), ref->Clip.Get());
    }
    EXPECT_EQ(heard, (std::set<std::string>{"a", "b", "c"}));
    EXPECT_FALSE(player->PlayRandomClip({}, FloatRange(1, 1), FloatRange(1, 1)).has_value());
}

TEST_F(SFXPlayerTest, MuteSilencesEverySourceAndTellsAfterwards) {
    std::vector<bool> told;
    // The listener asks for the state instead of being given it, so the recorded true and false
    // show that the state had changed before the event was raised.
    player->OnMuteStateChanged.AddListener([&] { told.push_back(player->IsMuted()); });
    std::optional<SFXPlayer::SFXRef> ref = player->PlayClip(pop, 1.0f, 1.0f);
    player->Mute(true);
    for (int i = 0; i < 3; ++i) EXPECT_TRUE(player->sources[static_cast<std::size_t>(i)]->IsMuted()) << i;
    EXPECT_TRUE(ref->IsPlaying());  // muted sounds go on, silently
    player->Mute(false);
    EXPECT_FALSE(player->sources[2]->IsMuted());
    EXPECT_EQ(told, (std::vector<bool>{true, false}));
}

TEST_F(SFXPlayerTest, ASecondPlayerDestroysItselfAndAKeptOneSurvivesOnItsOwn) {
    EXPECT_EQ(SFXPlayer::Instance, player);
    SFXPlayer* second = MakePlayer("Second", 1);
    engine::Ref<engine::GameObject> secondObject = second->GetGameObject();
    // Destruction takes effect during a frame, so the second object is still there until this
    // step.
    runtime->Step();
    EXPECT_FALSE(secondObject);
    EXPECT_EQ(SFXPlayer::Instance, player);

    runtime->Destroy(player->GetGameObject());
    runtime->Step();
    EXPECT_FALSE(SFXPlayer::Instance);

    engine::GameObject* holder = Make("Managers");
    engine::GameObject* kept = Make("Kept", holder->GetTransform());
    // Kept inactive so that dontDestroyOnLoad is set before the player wakes and acts on it.
    kept->SetActive(false);
    auto* third = kept->AddComponent<SFXPlayer>();
    third->dontDestroyOnLoad = true;
    kept->SetActive(true);
    EXPECT_EQ(SFXPlayer::Instance, third);
    // On waking, the player left its parent, so the fate of "Managers" no longer affects it.
    EXPECT_EQ(kept->GetTransform()->Parent(), nullptr);
    EXPECT_EQ(kept->GetScene(), runtime->PersistentScene());
}

TEST_F(SFXPlayerTest, PlayingWithoutUsableSourcesSaysSoAndReturnsNothing) {
    // The destroyed source keeps its place in the list, so the play has to skip index 0 and use
    // index 1.
    runtime->Destroy(player->sources[0]->GetGameObject());
    runtime->Step();
    std::optional<SFXPlayer::SFXRef> ref = player->PlayClip(pop, 1.0f, 1.0f);
    ASSERT_TRUE(ref.has_value());  // a destroyed source is passed over
    EXPECT_EQ(ref->Source, player->sources[1]);

    // While the first player lives, the new one would destroy itself as a duplicate, so the first
    // has to be gone before the empty player is made.
    runtime->Destroy(player->GetGameObject());
    runtime->Step();
    SFXPlayer* empty = MakePlayer("Empty", 0);
    EXPECT_FALSE(empty->PlayClip(pop, 1.0f, 1.0f).has_value());
    EXPECT_TRUE(log.Contains("SFXPlayer on 'Empty' has no sources to play on."));
}

}  // namespace
