/*
 * Plays nothing but keeps time for its voices, so sounds still progress and end without an output
 * device. Calls look up a voice's state through Find and do nothing, or return a zero or false,
 * when the id is unknown. Advance is the clock that moves positions on. Shutdown empties the map
 * and stops new voices, which makes later calls harmless through the same lookup.
 */
#include "engine/audio/NullAudioDevice.h"

#include <cmath>

namespace engine {

NullAudioDevice::State* NullAudioDevice::Find(Voice voice) {
    auto it = voices_.find(voice);
    return it == voices_.end() ? nullptr : &it->second;
}

const NullAudioDevice::State* NullAudioDevice::Find(Voice voice) const {
    auto it = voices_.find(voice);
    return it == voices_.end() ? nullptr : &it->second;
}

AudioDevice::Voice NullAudioDevice::CreateVoice() {
    if (shutDown_) return 0;
    const Voice voice = next_++;
    voices_[voice] = State{};
    return voice;
}

// Leaves gain, pitch and looping alone, so they may be set before playing.
void NullAudioDevice::Play(Voice voice, std::shared_ptr<const AudioSamples> samples) {
    State* state = Find(voice);
    if (state == nullptr) return;
    state->position = 0.0;
    // `playing` implies samples with at least one frame; Advance relies on this when it follows
    // the pointer and divides by the length. The test must come before the move on the next line.
    state->playing = samples != nullptr && samples->FrameCount() > 0;
    state->samples = state->playing ? std::move(samples) : nullptr;
}

void NullAudioDevice::Stop(Voice voice) {
    if (State* state = Find(voice)) {
        state->playing = false;
        state->position = 0.0;
    }
}

void NullAudioDevice::SetGain(Voice voice, float gain) {
    if (State* state = Find(voice)) state->gain = gain;
}

void NullAudioDevice::SetPitch(Voice voice, float pitch) {
    if (State* state = Find(voice)) state->pitch = pitch;
}

void NullAudioDevice::SetLooping(Voice voice, bool looping) {
    if (State* state = Find(voice)) state->looping = looping;
}

bool NullAudioDevice::IsPlaying(Voice voice) const {
    const State* state = Find(voice);
    return state != nullptr && state->playing;
}

float NullAudioDevice::Offset(Voice voice) const {
    const State* state = Find(voice);
    return state != nullptr && state->playing ? static_cast<float>(state->position) : 0.0f;
}

float NullAudioDevice::Gain(Voice voice) const {
    const State* state = Find(voice);
    return state != nullptr ? state->gain : 0.0f;
}

float NullAudioDevice::Pitch(Voice voice) const {
    const State* state = Find(voice);
    return state != nullptr ? state->pitch : 0.0f;
}

// Position is counted in seconds of the recording, so pitch scales the step: 0.25 s at pitch 2
// moves 0.5 s. A one-shot of 1 s ends on reaching 1.0 exactly.
void NullAudioDevice::Advance(float seconds) {
    if (seconds <= 0.0f) return;
    for (auto& [voice, state] : voices_) {
        if (!state.playing) continue;
        const double length = static_cast<double>(state.samples->FrameCount()) /
                              static_cast<double>(state.samples->Frequency());
        state.position += static_cast<double>(seconds) * static_cast<double>(state.pitch);
        if (state.position < length) continue;
        if (state.looping) {
            // The remainder keeps a loop in time even when one step spans several passes: 2.5 s
            // into a 1 s sound becomes 0.5.
            state.position = std::fmod(state.position, length);
        } else {
            state.playing = false;
            state.position = 0.0;
        }
    }
}

void NullAudioDevice::Shutdown() {
    voices_.clear();
    shutDown_ = true;
}

}  // namespace engine
