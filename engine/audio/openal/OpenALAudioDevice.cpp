/*
 * Plays voices through OpenAL, translating each voice number into an AL source and each set of
 * samples into an AL buffer. Open acquires the device and context, and only then is an object
 * made, so a constructed object starts with both. Play fetches or makes the buffer through
 * BufferFor, attaches it to the source and holds the samples for as long as they are attached;
 * buffers hold them only weakly, which is how ReleaseUnusedBuffers finds those no longer needed.
 * Shutdown undoes everything in dependency order, and a null device_ marks that it has run.
 */
#include "engine/audio/openal/OpenALAudioDevice.h"

#include "engine/core/Log.h"

#include <AL/al.h>
#include <AL/alc.h>

namespace engine {
namespace {

// The header keeps both handles as void* so that it needs no AL includes; these two give them back
// their types.
ALCdevice* AsDevice(void* p) { return static_cast<ALCdevice*>(p); }
ALCcontext* AsContext(void* p) { return static_cast<ALCcontext*>(p); }

}  // namespace

std::unique_ptr<OpenALAudioDevice> OpenALAudioDevice::Open(std::string& reason) {
    ALCdevice* device = alcOpenDevice(nullptr);
    if (device == nullptr) {
        reason = "OpenAL could not open the default output device";
        return nullptr;
    }
    ALCcontext* context = alcCreateContext(device, nullptr);
    if (context == nullptr || alcMakeContextCurrent(context) != ALC_TRUE) {
        reason = "OpenAL opened the output device but could not make a context on it";
        // Either the context was not made or it could not be made current, hence the null check.
        // It goes before the device, because a device that still has a context cannot be closed.
        if (context != nullptr) alcDestroyContext(context);
        alcCloseDevice(device);
        return nullptr;
    }
    return std::unique_ptr<OpenALAudioDevice>(new OpenALAudioDevice(device, context));
}

OpenALAudioDevice::OpenALAudioDevice(void* device, void* context) : device_(device), context_(context) {
    const ALCchar* name = alcGetString(AsDevice(device_), ALC_DEVICE_SPECIFIER);
    deviceName_ = name != nullptr ? name : "";
    alGetError();  // start from a clean error state
}

OpenALAudioDevice::~OpenALAudioDevice() { Shutdown(); }

void OpenALAudioDevice::Check(const char* call) const {
    const ALenum error = alGetError();
    // Reading the error also clears it, so it is read even for calls already reported; otherwise
    // an old failure would be blamed on the next call checked.
    if (error == AL_NO_ERROR || reported_[call]) return;
    reported_[call] = true;
    const ALchar* text = alGetString(error);
    Log::Error(std::string("OpenAL: ") + call + " failed: " + (text != nullptr ? text : "unknown error"));
}

OpenALAudioDevice::Source* OpenALAudioDevice::Find(Voice voice) {
    auto it = sources_.find(voice);
    return it == sources_.end() ? nullptr : &it->second;
}

const OpenALAudioDevice::Source* OpenALAudioDevice::Find(Voice voice) const {
    auto it = sources_.find(voice);
    return it == sources_.end() ? nullptr : &it->second;
}

AudioDevice::Voice OpenALAudioDevice::CreateVoice() {
    // No voice is handed out after Shutdown. 0 stands for no voice, and next_ starts at 1 to keep
    // the two apart.
    if (device_ == nullptr) return 0;
    ALuint id = 0;
    alGenSources(1, &id);
    if (alGetError() != AL_NO_ERROR) {
        Check("alGenSources");
        return 0;
    }
    // Sounds are not placed in the world: each plays at the listener, mono ones centred.
    alSourcei(id, AL_SOURCE_RELATIVE, AL_TRUE);
    alSource3f(id, AL_POSITION, 0.0f, 0.0f, 0.0f);
    Check("alSourcei");
    const Voice voice = next_++;
    sources_[voice] = Source{id, nullptr};
    return voice;
}

void OpenALAudioDevice::DestroyVoice(Voice voice) {
    Source* source = Find(voice);
    if (source == nullptr) return;
    // Erasing the entry lets go of the samples, but their buffer stays until a later BufferFor or
    // Shutdown clears it away.
    alSourceStop(source->id);
    alDeleteSources(1, &source->id);
    Check("alDeleteSources");
    sources_.erase(voice);
}

void OpenALAudioDevice::ReleaseUnusedBuffers() {
    for (auto it = buffers_.begin(); it != buffers_.end();) {
        // Only expired entries are deleted. Samples attached to a source are still held by its
        // `playing`, so a buffer in use is not touched.
        if (!it->second.samples.expired()) {
            ++it;
            continue;
        }
        alDeleteBuffers(1, &it->second.id);
        it = buffers_.erase(it);
    }
    Check("alDeleteBuffers");
}

unsigned int OpenALAudioDevice::BufferFor(const std::shared_ptr<const AudioSamples>& samples) {
    // The key is a bare address, which can be reused after the samples die. Comparing the locked
    // pointer proves that it is the same object; an expired entry locks to null and does not
    // match.
    if (auto it = buffers_.find(samples.get()); it != buffers_.end() && it->second.samples.lock() == samples)
        return it->second.id;
    // A buffer whose samples are gone may sit at the same address as the new ones: release first.
    ReleaseUnusedBuffers();
    ALuint id = 0;
    alGenBuffers(1, &id);
    if (alGetError() != AL_NO_ERROR) {
        Check("alGenBuffers");
        return 0;
    }
    const ALenum format = samples->Channels() == 2 ? AL_FORMAT_STEREO16 : AL_FORMAT_MONO16;
    const auto& data = samples->Samples();
    // AL takes the size in bytes: 1000 stereo frames are 2000 samples and 4000 bytes. It copies
    // the data, so the buffer itself does not need the samples to stay alive.
    alBufferData(id, format, data.data(), static_cast<ALsizei>(data.size() * sizeof(data[0])),
                 samples->Frequency());
    if (alGetError() != AL_NO_ERROR) {
        Check("alBufferData");
        alDeleteBuffers(1, &id);
        return 0;
    }
    buffers_[samples.get()] = Buffer{samples, id};
    return id;
}

void OpenALAudioDevice::Play(Voice voice, std::shared_ptr<const AudioSamples> samples) {
    Source* source = Find(voice);
    if (source == nullptr) return;
    // AL refuses to change the buffer of a source that is playing, so it is stopped before either
    // branch below.
    alSourceStop(source->id);
    if (samples == nullptr || samples->FrameCount() == 0) {
        // Empty or missing samples leave the voice silent. The buffer is detached before the
        // samples are let go, so that it can be deleted later.
        alSourcei(source->id, AL_BUFFER, 0);
        source->playing = nullptr;
        Check("alSourcei(AL_BUFFER)");
        return;
    }
    const unsigned int buffer = BufferFor(samples);
    if (buffer == 0) return;
    alSourcei(source->id, AL_BUFFER, static_cast<ALint>(buffer));
    // This may drop the last hold on the previous samples. The new buffer is attached by now, so
    // the old one is no longer tied to this source and can be released.
    source->playing = std::move(samples);
    alSourcePlay(source->id);
    Check("alSourcePlay");
}

void OpenALAudioDevice::Stop(Voice voice) {
    if (Source* source = Find(voice)) {
        alSourceStop(source->id);
        Check("alSourceStop");
    }
}

void OpenALAudioDevice::SetGain(Voice voice, float gain) {
    if (Source* source = Find(voice)) {
        alSourcef(source->id, AL_GAIN, gain);
        Check("alSourcef(AL_GAIN)");
    }
}

void OpenALAudioDevice::SetPitch(Voice voice, float pitch) {
    if (Source* source = Find(voice)) {
        alSourcef(source->id, AL_PITCH, pitch);
        Check("alSourcef(AL_PITCH)");
    }
}

void OpenALAudioDevice::SetLooping(Voice voice, bool looping) {
    if (Source* source = Find(voice)) {
        alSourcei(source->id, AL_LOOPING, looping ? AL_TRUE : AL_FALSE);
        Check("alSourcei(AL_LOOPING)");
    }
}

void OpenALAudioDevice::SetPaused(bool paused) {
    if (!paused) {
        for (unsigned int id : paused_) alSourcePlay(id);
        if (!paused_.empty()) Check("alSourcePlay");
        paused_.clear();
        return;
    }
    for (const auto& [voice, source] : sources_) {
        ALint state = AL_STOPPED;
        alGetSourcei(source.id, AL_SOURCE_STATE, &state);
        // Only sources playing at this moment are noted, so sounds that ended before the pause are
        // not started again on resume.
        if (state != AL_PLAYING) continue;
        alSourcePause(source.id);
        paused_.push_back(source.id);
    }
    Check("alSourcePause");
}

bool OpenALAudioDevice::IsPlaying(Voice voice) const {
    const Source* source = Find(voice);
    if (source == nullptr) return false;
    // If the query fails, the preset value remains and the voice counts as not playing.
    ALint state = AL_STOPPED;
    alGetSourcei(source->id, AL_SOURCE_STATE, &state);
    Check("alGetSourcei(AL_SOURCE_STATE)");
    return state == AL_PLAYING;
}

float OpenALAudioDevice::Offset(Voice voice) const {
    // Unknown voices return here too, which is why the result of Find below can be used without a
    // null check.
    if (!IsPlaying(voice)) return 0.0f;
    ALfloat seconds = 0.0f;
    alGetSourcef(Find(voice)->id, AL_SEC_OFFSET, &seconds);
    Check("alGetSourcef(AL_SEC_OFFSET)");
    return seconds;
}

void OpenALAudioDevice::Shutdown() {
    // Makes a second call harmless, such as the destructor's after an explicit Shutdown.
    if (device_ == nullptr) return;
    // Sources go before buffers, since AL will not delete a buffer that is still attached to a
    // source.
    for (auto& [voice, source] : sources_) {
        alSourceStop(source.id);
        alDeleteSources(1, &source.id);
    }
    sources_.clear();
    for (auto& [key, buffer] : buffers_) alDeleteBuffers(1, &buffer.id);
    buffers_.clear();
    // The last error check must come while the context is still current; without one, AL calls
    // have nothing to act on.
    Check("shutting down");
    // A context should not be current when it is destroyed, and the device can be closed only
    // after its context is gone.
    alcMakeContextCurrent(nullptr);
    alcDestroyContext(AsContext(context_));
    alcCloseDevice(AsDevice(device_));
    context_ = nullptr;
    device_ = nullptr;
}

}  // namespace engine
