/*
 * These tests check a manager that plays clips on its sources in turn, mutes them together and
 * allows only one instance of itself. The manager is made first with no sources, and SetUp then
 * adds two, each on its own object.
 */
#include "kit/utilities/audio/SFXManager.h"

#include "engine/core/Runtime.h"

#include "tests/kit/utilities/audio/AudioKitTest.h"

namespace {

using engine::AudioSource;
using ZUtilities::SFXManager;

class SFXManagerTest : public audiokit::AudioKitTest {
protected:
    engine::AudioClip* letter = Clip(0.3f, "letter");
    SFXManager* manager = Make("Typewriter")->AddComponent<SFXManager>();
    std::vector<AudioSource*> sources;

    void SetUp() override {
        for (int i = 0; i < 2; ++i) {
            sources.push_back(Make("Key " + std::to_string(i))->AddComponent<AudioSource>());
            manager->Sources.emplace_back(sources.back());
        }
    }
};

TEST_F(SFXManagerTest, ClipsGoToTheSourcesInTurnAtTheirVolume) {
    manager->PlayClip(letter, 0.4f);
    manager->PlayClip(letter, 0.8f);
    EXPECT_TRUE(sources[0]->IsPlaying());
    EXPECT_FLOAT_EQ(sources[0]->Volume(), 0.4f);
    EXPECT_FLOAT_EQ(sources[1]->Volume(), 0.8f);
    // Half of the 0.3 s clip passes, so a playback time of zero afterwards can only come from a
    // restart.
    runtime->StepSeconds(0.15);
    manager->PlayClip(letter, 0.6f);  // back to the first, from its start
    EXPECT_FLOAT_EQ(sources[0]->PlaybackTime(), 0.0f);
    EXPECT_FLOAT_EQ(sources[0]->Volume(), 0.6f);
    manager->PlayClip(nullptr, 1.0f);  // nothing, and the turn does not move
    // CurAS is the index of the next source: three plays on two sources went 0, 1, 0, which leaves
    // 1.
    EXPECT_EQ(manager->CurAS(), 1);
}

TEST_F(SFXManagerTest, MuteSetsEverySourceAndAGoneSourceIsPassedOver) {
    manager->Mute(true);
    EXPECT_TRUE(manager->Muted);
    EXPECT_TRUE(sources[0]->Muted());
    EXPECT_TRUE(sources[1]->Muted());
    manager->Mute(false);
    EXPECT_FALSE(sources[1]->Muted());

    // Nothing has been played yet, so the turn stands at the very source that is destroyed, and
    // the play has to move on to the second.
    runtime->Destroy(sources[0]->GetGameObject());
    runtime->Step();
    manager->PlayClip(letter, 1.0f);
    EXPECT_TRUE(sources[1]->IsPlaying());
}

TEST_F(SFXManagerTest, ASecondManagerDestroysItsOwnObject) {
    EXPECT_EQ(SFXManager::Instance, manager);
    // The Ref turns false once its object is destroyed, where a plain pointer would be left
    // dangling.
    engine::Ref<engine::GameObject> second = Make("Second")->AddComponent<SFXManager>()->GetGameObject();
    runtime->Step();
    EXPECT_FALSE(second);
    EXPECT_EQ(SFXManager::Instance, manager);
}

}  // namespace
