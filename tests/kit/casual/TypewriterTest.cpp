#include "kit/casual/Typewriter.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSamples.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/GameObject.h"
#include "engine/render/TextMesh.h"
#include "engine/ui/Text.h"
#include "kit/utilities/audio/SFXManager.h"

#include "tests/kit/utilities/ui/LabelTimeline.h"
#include "tests/support/RuntimeTest.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace {

using Journal = std::vector<std::string>;
using VEzidudEdevIro::Typewriter;

// Eighth-second frames, the null sound device and one SFXManager source. A click restarts the
// source, so after the frame of a click it stands playing at its very start.
class TypewriterTest : public testsupport::RuntimeTest {
protected:
    std::unique_ptr<engine::AudioClip> click;
    engine::AudioSource* source = nullptr;
    engine::Text* label = nullptr;
    Typewriter* typewriter = nullptr;
    int clicks = 0;

    TypewriterTest() {
        runtime = nullptr;  // one runtime at a time
        engine::RuntimeSettings settings;
        settings.frameSeconds = uitests::LabelTimeline::kFrameSeconds;
        runtime = std::make_unique<engine::Runtime>(settings);
        engine::AudioSystem::Install(*runtime, true);
        std::vector<std::int16_t> silence(1000, 0);  // one second
        click = std::make_unique<engine::AudioClip>(
            "click", std::make_shared<engine::AudioSamples>(1000, 1, std::move(silence)));
        auto* manager = Make("SFX")->AddComponent<ZUtilities::SFXManager>();
        source = Make("Source")->AddComponent<engine::AudioSource>();
        manager->Sources.emplace_back(source);
    }

    // A label showing "old" and a typewriter on the same object, waking together.
    void MakeTypewriter(const std::string& text, bool playOnStart = true) {
        engine::GameObject* object = Make("Caption");
        engine::Runtime::AwakeBatch batch(*runtime);
        label = object->AddComponent<engine::Text>();
        label->SetText("old");
        typewriter = object->AddComponent<Typewriter>();
        typewriter->textToType = text;
        typewriter->clickSFX = click.get();
        typewriter->playOnStart = playOnStart;
        typewriter->durationBetweenLetters = 0.25f;
    }

    // Steps `frames` frames, writing the label's texts into `timeline` and counting clicks.
    void Run(uitests::LabelTimeline& timeline, int frames) {
        for (int i = 0; i < frames; ++i) {
            timeline.Run(*runtime, 1);
            if (source->IsPlaying() && source->PlaybackTime() == 0.0f) ++clicks;
        }
    }
};

TEST_F(TypewriterTest, TypesOnceWithAClickPerLetterIntoItsOwnLabel) {
    MakeTypewriter("hi");
    uitests::LabelTimeline timeline(*label);
    Run(timeline, 40);
    EXPECT_EQ(typewriter->Label(), label);
    // The old text stays through the first wait; a zero wait still lasts a frame.
    EXPECT_EQ(timeline.entries, (Journal{"0.125:h", "0.375:hi"}));
    EXPECT_EQ(clicks, 2);
    EXPECT_FALSE(typewriter->IsTyping());
    EXPECT_FLOAT_EQ(source->Volume(), 1.0f);
}

TEST_F(TypewriterTest, MarkupIsTypedWholeWithTheLetterAfterIt) {
    MakeTypewriter("<3 <b>c</b>");
    uitests::LabelTimeline timeline(*label);
    Run(timeline, 40);
    // A '<' that opens no tag is a letter; a tag never shows half typed, and one at the end
    // closes the text after the last letter's wait without a click of its own.
    EXPECT_EQ(timeline.entries,
              (Journal{"0.125:<", "0.375:<3", "0.625:<3 ", "0.875:<3 <b>c", "1.125:<3 <b>c</b>"}));
    EXPECT_EQ(clicks, 4);
    EXPECT_FALSE(typewriter->IsTyping());
}

TEST_F(TypewriterTest, StartTypingStartsOverAfterItsDelay) {
    MakeTypewriter("abc", false);
    typewriter->startAfter = 0.5f;
    runtime->Step();
    EXPECT_FALSE(typewriter->IsTyping()) << "not on start when playOnStart is off";

    typewriter->StartTyping();
    uitests::LabelTimeline timeline(*label);
    Run(timeline, 6);  // through "ab"
    typewriter->StartTyping();
    Run(timeline, 16);
    EXPECT_EQ(timeline.entries, (Journal{"0.375:a", "0.625:ab", "1.125:a", "1.375:ab", "1.625:abc"}));
    EXPECT_EQ(clicks, 5);
}

TEST_F(TypewriterTest, WithoutASoundManagerTheLettersStillType) {
    ZUtilities::SFXManager::Instance = nullptr;
    MakeTypewriter("ok");
    runtime->StepFrames(20);
    EXPECT_EQ(label->GetText(), "ok");
    EXPECT_EQ(log.Count(engine::Log::Level::Error), 1u) << "said once, not per letter";
    EXPECT_FALSE(source->IsPlaying());
}

TEST_F(TypewriterTest, WithoutALabelItSaysSoAndTypesNothing) {
    auto* bare = Make("Bare")->AddComponent<Typewriter>();
    bare->textToType = "x";
    bare->clickSFX = click.get();
    runtime->StepFrames(5);
    EXPECT_TRUE(log.Contains("has no Text"));
    EXPECT_FALSE(bare->IsTyping());
    EXPECT_FALSE(source->IsPlaying());
}

}  // namespace

namespace {

class WorldTypewriterTest : public testsupport::RuntimeTest {};

TEST_F(WorldTypewriterTest, AnObjectWithAWorldTextIsTypedIntoIt) {
    engine::GameObject* sign = Make("Sign");
    sign->SetActive(false);
    auto* text = sign->AddComponent<engine::TextMesh>();
    text->text = "old";
    auto* label = sign->AddComponent<engine::Text>();
    auto* writer = sign->AddComponent<VEzidudEdevIro::Typewriter>();
    writer->textToType = "Hi";
    writer->durationBetweenLetters = 0.1f;
    sign->SetActive(true);
    runtime->Step();
    EXPECT_TRUE(writer->TypesIntoWorldText());
    std::vector<std::string> shown{text->GetText()};
    for (int i = 0; i < 30; ++i) {
        runtime->Step();
        if (text->GetText() != shown.back()) shown.push_back(text->GetText());
    }
    EXPECT_EQ(shown, (std::vector<std::string>{"old", "H", "Hi"}));
    EXPECT_EQ(label->GetText(), "") << "the UI label is left alone";
}

}  // namespace
