#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace engine {

// Decoded sound: 16-bit PCM frames, interleaved when stereo. Immutable once made and shared by
// the clip that loaded it and every voice that plays it, so a clip can go while its sound ends.
class AudioSamples {
public:
    // `samples` holds frames * channels values; a trailing partial frame is dropped.
    AudioSamples(int frequency, int channels, std::vector<std::int16_t> samples);

    // Frames per second (Hz).
    int Frequency() const { return frequency_; }
    // 1 (mono) or 2 (stereo).
    int Channels() const { return channels_; }
    std::size_t FrameCount() const { return frameCount_; }
    // Seconds of sound at pitch 1.
    float LengthSeconds() const;
    const std::vector<std::int16_t>& Samples() const { return samples_; }

private:
    int frequency_;
    int channels_;
    std::size_t frameCount_;
    std::vector<std::int16_t> samples_;
};

}  // namespace engine
