#include "engine/audio/WavFile.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>

// The sounds the build synthesises (tools/soundgen) into its content folder. The test runs where
// the build tells it where that folder is.
#ifdef ANTSWARM_GENERATED_CONTENT_DIR

namespace {

int Peak(const std::vector<std::int16_t>& s) {
    int peak = 0;
    for (std::int16_t v : s) peak = std::max(peak, std::abs(static_cast<int>(v)));
    return peak;
}

double Dbfs(int peak) { return 20.0 * std::log10(peak / 32768.0); }

TEST(GeneratedSoundsTest, EffectsAreShortGentleAndStartAndEndInSilence) {
    for (const char* name :
         {"pop", "click", "tap", "thud", "crunch", "whoosh", "level_complete", "hit", "block_crack"}) {
        const std::string file = std::string(ANTSWARM_GENERATED_CONTENT_DIR) + "/sounds/" + name + ".wav";
        const engine::WavFile::Result wav = engine::WavFile::Read(file);
        ASSERT_TRUE(wav.Succeeded()) << wav.error;
        const auto& s = wav.samples->Samples();
        EXPECT_EQ(wav.samples->Channels(), 1) << name;
        EXPECT_EQ(wav.samples->Frequency(), 44100) << name;
        EXPECT_LT(wav.samples->LengthSeconds(), 1.0f) << name;
        EXPECT_NEAR(Dbfs(Peak(s)), -6.0, 0.5) << name;
        EXPECT_LE(std::abs(s.front()), 64) << name;
        EXPECT_LE(std::abs(s.back()), 64) << name;
    }
}

TEST(GeneratedSoundsTest, TheMusicLoopsWithoutASeam) {
    const engine::WavFile::Result wav =
        engine::WavFile::Read(std::string(ANTSWARM_GENERATED_CONTENT_DIR) + "/sounds/music_loop.wav");
    ASSERT_TRUE(wav.Succeeded()) << wav.error;
    const auto& s = wav.samples->Samples();
    EXPECT_GE(wav.samples->LengthSeconds(), 8.0f);
    EXPECT_LE(wav.samples->LengthSeconds(), 16.0f);
    EXPECT_LE(Dbfs(Peak(s)), -6.0);
    // The jump from the last sample back to the first is no bigger than the steps inside it.
    int largestStep = 0;
    for (std::size_t i = 1; i < s.size(); ++i) largestStep = std::max(largestStep, std::abs(s[i] - s[i - 1]));
    EXPECT_LE(std::abs(s.front() - s.back()), largestStep);
}

}  // namespace

#endif
