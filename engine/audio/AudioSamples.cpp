/*
 * Brings decoded sound into a consistent shape on construction, so the later divisions are by at
 * least 1.
 */
#include "engine/audio/AudioSamples.h"

#include <algorithm>

namespace engine {

AudioSamples::AudioSamples(int frequency, int channels, std::vector<std::int16_t> samples)
    : frequency_(std::max(frequency, 1)),
      channels_(std::clamp(channels, 1, 2)),
      samples_(std::move(samples)) {
    // Integer division drops a partial frame: 5 stereo values make 2 frames and 4 are kept.
    frameCount_ = samples_.size() / static_cast<std::size_t>(channels_);
    samples_.resize(frameCount_ * static_cast<std::size_t>(channels_));
}

float AudioSamples::LengthSeconds() const {
    return static_cast<float>(static_cast<double>(frameCount_) / static_cast<double>(frequency_));
}

}  // namespace engine
