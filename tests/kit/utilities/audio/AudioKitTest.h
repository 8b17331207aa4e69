#pragma once

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"

#include "tests/support/RuntimeTest.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace audiokit {

// A headless runtime with the null sound device, which keeps real playing state, and clips made
// in code (silent, but of a given length).
class AudioKitTest : public testsupport::RuntimeTest {
protected:
    engine::AudioSystem& audio = engine::AudioSystem::Install(*runtime, true);

    engine::AudioClip* Clip(float seconds, const std::string& name = "clip") {
        constexpr int kFrequency = 1000;
        std::vector<std::int16_t> silence(static_cast<std::size_t>(seconds * kFrequency), 0);
        clips_.push_back(std::make_unique<engine::AudioClip>(
            name, std::make_shared<engine::AudioSamples>(kFrequency, 1, std::move(silence))));
        return clips_.back().get();
    }

private:
    std::vector<std::unique_ptr<engine::AudioClip>> clips_;
};

}  // namespace audiokit
